// PlayerSpeedManager: the speed upgrade row: each purchase adds a random 0.2 to 0.3 to movement speed and, in
// a second draw, to attack speed, and costs 21 coins more than the last.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Singleton.h"
#include "upgrades/UpgradeRow.h"

#include <cstdint>

class CoinManager;

class PlayerSpeedManager final : public Singleton<PlayerSpeedManager> {
    KES_COMPONENT(PlayerSpeedManager, Singleton<PlayerSpeedManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<CoinManager> coinMngr;
    engine::Ref<engine::Text> txtcurrentSpeed;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> btnPlus;
    int curSpeedLevel = 1;
    float maxMovementSpeed = 0.0f;
    float maxAttackSpeed = 0.0f;
    float coins = 0.0f; // price of the next level

    static PlayerSpeedManager* Registered() { return m_instance.get(); }

    void Start() override;

    void SetSpeedData(int level, int price, float maxSpeed, float maxAttackSpeed);
    void OnSpeedClick();
    void UpdateUI(int level, int price);

private:
    UpgradeRow::Fields Row();
};
