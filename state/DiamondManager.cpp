/*
 * Binds the shared wallet logic to the stored TotalDiamonds preference value.
 */
#include "state/DiamondManager.h"

#include "state/GlobalValue.h"

int DiamondManager::Stored() {
    return GlobalValue::TotalDiamonds();
}

void DiamondManager::Store(int value) {
    GlobalValue::SetTotalDiamonds(value);
}
