// PlayerHealthManager: the health upgrade row: each purchase adds 3100 divided by the health before it, and
// costs 21 coins more than the last.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Singleton.h"
#include "upgrades/UpgradeRow.h"

#include <cstdint>

class CoinManager;

class PlayerHealthManager final : public Singleton<PlayerHealthManager> {
    KES_COMPONENT(PlayerHealthManager, Singleton<PlayerHealthManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<CoinManager> coinMngr;
    engine::Ref<engine::Text> txtcurrentHealth;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> btnPlus;
    int curHealthLevel = 1;
    float maxHealth = 0.0f; // kept unrounded while the panel lives
    float coins = 0.0f;     // price of the next level

    static PlayerHealthManager* Registered() { return m_instance.get(); }

    void Start() override;

    void SetHealthData(int level, int price, int maxHealth);
    void OnHealthClick();
    void UpdateUI(int level, int price);

private:
    UpgradeRow::Fields Row();
};
