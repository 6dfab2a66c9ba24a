/*
 * Works on fields that belong to the calling row, so it holds no state of its own. Buy checks the
 * wallet first, then pays, raises, shows, reports and saves in that order.
 */
#include "upgrades/UpgradeRow.h"

#include "engine/platform/Format.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "state/CoinManager.h"
#include "upgrades/AttributeOwner.h"

#include <string>

void UpgradeRow::Start(engine::Ref<CoinManager>& wallet) {
    wallet = engine::FindObjectOfType<CoinManager>();
}

// The struct is a copy, but its level and price are references, so these assignments change the
// caller's fields.
void UpgradeRow::Set(Fields row, int level, int price) {
    row.level = level;
    row.price = float(price);
    Show(row, level, price);
}

bool UpgradeRow::Buy(Fields row, const std::function<void()>& raise,
                     const std::function<void(int level, int price)>& report) {
    CoinManager* wallet = row.wallet.get();
    const int cost = engine::RoundToInt(row.price);
    if (!wallet || wallet->Coin() < cost) return false;
    // The balance and the record commit together: a crash leaves both before or both after.
    engine::PlayerPrefs::Batch purchase("upgrade purchase");
    wallet->SetCoin(wallet->Coin() - cost);
    // Must run before report, whose callback reads the raised attribute.
    raise();
    // A price of 100 takes 100 coins now and becomes 121 for the next purchase.
    row.price += kPriceStep;
    row.level += 1;
    const int price = engine::RoundToInt(row.price);
    Show(row, row.level, price);
    report(row.level, price);
    // The batch is still open here and closes when the function returns, so this save joins the
    // payment.
    if (AttributeOwner* owner = AttributeOwner::Current()) owner->Save();
    return true;
}

void UpgradeRow::Show(const Fields& row, int level, int price) {
    if (row.levelText) row.levelText->SetText(std::to_string(level));
    if (row.priceText) row.priceText->SetText(std::to_string(price));
}
