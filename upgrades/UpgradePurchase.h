// UpgradePurchase: what every upgrade row does when its plus button is clicked: pay the rounded
// price from the coin wallet if the balance covers it, and raise the price by 21.
#pragma once

#include "engine/platform/Format.h"
#include "state/CoinManager.h"

class UpgradePurchase {
public:
    static constexpr float kPriceStep = 21.0f;

    // Pays `price` rounded; false (and nothing paid) without a wallet or with too few coins.
    static bool Pay(CoinManager* wallet, float price) {
        const int cost = engine::RoundToInt(price);
        if (!wallet || wallet->Coin() < cost) return false;
        wallet->SetCoin(wallet->Coin() - cost);
        return true;
    }
};
