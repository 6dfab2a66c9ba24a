// RewardPayment: pays a reward (a rewarded video's coins and diamonds) as one operation: both
// balances commit together, through the live wallets found at the moment of payment.
#pragma once

#include <string_view>

class RewardPayment {
public:
    // Adds `coins` and `diamonds` (saturating at the largest balance) in one commit. Each goes
    // through the first live wallet of its currency, so every label shows it; without a live
    // wallet the stored balance is raised directly. `what` names the operation in the log.
    static void Pay(int coins, int diamonds, std::string_view what = "rewarded video");
};
