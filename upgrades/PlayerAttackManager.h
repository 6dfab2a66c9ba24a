// PlayerAttackManager: the attack upgrade row: each purchase adds 2 damage and costs 21 coins more than the
// last.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Singleton.h"
#include "upgrades/UpgradeRow.h"

#include <cstdint>

class CoinManager;

class PlayerAttackManager final : public Singleton<PlayerAttackManager> {
    KES_COMPONENT(PlayerAttackManager, Singleton<PlayerAttackManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<CoinManager> coinMngr;
    engine::Ref<engine::Text> txtcurrentAttack;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> btnPlus;
    int curAttackLevel = 1;
    float maxAttack = 0.0f; // kept unrounded while the panel lives
    float coins = 0.0f;     // price of the next level

    static PlayerAttackManager* Registered() { return m_instance.get(); }

    void Start() override;

    void SetAttackData(int level, int price, float maxAttack);
    void OnAttackClick();
    void UpdateUI(int level, int price);

private:
    UpgradeRow::Fields Row();
};
