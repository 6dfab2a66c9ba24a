// PlayerDefenceManager: the defence upgrade row: each purchase adds 0.2 defence and costs 21 coins more than
// the last.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Singleton.h"
#include "upgrades/UpgradeRow.h"

#include <cstdint>

class CoinManager;

class PlayerDefenceManager final : public Singleton<PlayerDefenceManager> {
    KES_COMPONENT(PlayerDefenceManager, Singleton<PlayerDefenceManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<CoinManager> coinMngr;
    engine::Ref<engine::Text> txtcurrentDefence;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> btnPlus;
    int curDefenceLevel = 1;
    float maxDefence = 0.0f;
    float coins = 0.0f; // price of the next level

    static PlayerDefenceManager* Registered() { return m_instance.get(); }

    void Start() override;

    void SetDefenceData(int level, int price, float maxDefence);
    void OnDefenceClick();
    void UpdateUI(int level, int price);

private:
    UpgradeRow::Fields Row();
};
