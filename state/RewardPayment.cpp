/*
 * Adds a reward's coins and diamonds to the balances inside one preference batch, going through a
 * live wallet where one is found and writing the stored total otherwise.
 */
#include "state/RewardPayment.h"

#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"

void RewardPayment::Pay(int coins, int diamonds, std::string_view what) {
    // Declared before either balance changes and alive to the end of the function, so both changes
    // fall inside it.
    engine::PlayerPrefs::Batch payment(what);
    if (coins != 0) {
        if (CoinManager* wallet = engine::FindObjectOfType<CoinManager>())
            wallet->AddCoin(coins);
        else
            GlobalValue::SetTotalCoins(CoinManager::Added(GlobalValue::TotalCoins(), coins));
    }
    if (diamonds != 0) {
        if (DiamondManager* wallet = engine::FindObjectOfType<DiamondManager>())
            wallet->AddDiamond(diamonds);
        else
            GlobalValue::SetTotalDiamonds(DiamondManager::Added(GlobalValue::TotalDiamonds(), diamonds));
    }
    engine::Debug::Log("Paid {} coins and {} diamonds ({})", coins, diamonds, what);
}
