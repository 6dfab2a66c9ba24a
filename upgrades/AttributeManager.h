// AttributeManager: the attribute panel of character selection. It loads the player record,
// shows level, experience, hunted animals and the five attributes, hands each upgrade row its
// state, and writes every purchase back into the record (saved when the panel goes away).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Singleton.h"
#include "upgrades/AttributeOwner.h"

#include <string>

class PlayerDataManager;

class AttributeManager final : public Singleton<AttributeManager>, public AttributeOwner {
    KES_COMPONENT(AttributeManager, Singleton<AttributeManager>)
public:
    engine::Ref<engine::Text> txtPlayerLevel;
    engine::Ref<engine::Text> txtUserXP;
    engine::Ref<engine::Text> txtTotalHuntedAnimals;
    engine::Ref<engine::Text> txtPlayerHealth;
    engine::Ref<engine::Text> txtMovementSpeed;
    engine::Ref<engine::Text> txtDamage;
    engine::Ref<engine::Text> txtAttackSpeed;
    engine::Ref<engine::Text> txtDefence;
    engine::Ref<engine::Button> btnHealth, btnDefence, btnAttack, btnSpeed; // not used by the component
    engine::Ref<PlayerDataManager> playerDataManager;
    // What the stored values do in the hunt, for showing them as the player feels them: the
    // speeds as the share they add (approaching their caps), defence as the share of each strike
    // it takes off. Set from the hunt data by the screen's content.
    float speedBonusCap = 0.6f;
    float attackSpeedBonusCap = 0.8f;
    float defenceCap = 0.75f;

    static AttributeManager* Registered() { return m_instance.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GetData();
    void UpdateHealthData(int level, int maxHealth, int price) override;
    void UpdateDefenceData(int level, float maxDefence, int price) override;
    void UpdateAttackData(int level, int maxAttack, int price) override;
    void UpdateSpeedData(int level, float maxMovementSpeed, float maxAttackSpeed, int price) override;
    void Dispose();
    // Writes the player record (as part of the current commit when one is open).
    void Save() override;

private:
    // The panel's first run: find the record's holder and fill the texts and rows, once.
    void FirstRun();
    bool ran_ = false;
};

// "0.00": exactly two decimal places (0.3 → "0.30").
std::string FormatTwoPlaces(float value);
