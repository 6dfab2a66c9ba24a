/*
 * Binds the shared wallet logic to the stored TotalCoins preference value.
 */
#include "state/CoinManager.h"

#include "state/GlobalValue.h"

int CoinManager::Stored() {
    return GlobalValue::TotalCoins();
}

void CoinManager::Store(int value) {
    GlobalValue::SetTotalCoins(value);
}
