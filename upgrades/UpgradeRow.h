// UpgradeRow: the one implementation of an attribute upgrade row (health, defence, attack, speed).
// A purchase pays the rounded price from the coin wallet when the balance covers it, raises the
// attribute by the row's own step, the price by 21 and the level by 1, shows level and price,
// reports to the attribute panel and saves the player record, all as one commit.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>

class CoinManager;

class UpgradeRow {
public:
    static constexpr float kPriceStep = 21.0f;

    // The row's fields, by reference (each row keeps its own names for them).
    struct Fields {
        engine::Ref<CoinManager>& wallet;
        int& level;
        float& price;
        engine::Text* levelText;
        engine::Text* priceText;
    };

    // The row's first frame: finds the scene's coin wallet.
    static void Start(engine::Ref<CoinManager>& wallet);
    // Level and price as set from the record.
    static void Set(Fields row, int level, int price);
    // One purchase. `raise` steps the attribute; `report(level, price)` hands the new state to the
    // attribute panel. False (nothing changed) without a wallet or with too few coins.
    static bool Buy(Fields row, const std::function<void()>& raise,
                    const std::function<void(int level, int price)>& report);
    // The level text shows `level`, the price text `price`, both in plain decimal.
    static void Show(const Fields& row, int level, int price);
};
