// SpawnPetC: on a skill object, summons a companion for the character that cast it: the previous
// companion dies first, the new one appears beside the skill, follows the caster, optionally has
// its status scaled to the caster's level between two stat profiles, and the skill object goes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SpawnPetC final : public engine::Behaviour {
    KES_COMPONENT(SpawnPetC, engine::Behaviour)
public:
    // A stat profile of the companion.
    struct StatusParam {
        int atk = 5, def = 5, matk = 5, mdef = 5;
        int maxHealth = 100;
        int maxMana = 100;
    };

    engine::Ref<engine::GameObject> petTemplate;
    float additionY = 0.3f;
    bool autoSetLvStatus = false;
    int maxLevel = 100;
    StatusParam minStatus;
    StatusParam maxStatus;

    void Start() override;
    // Scales the status of `pet` to `currentLv` on the straight line from minStatus (level 1) to
    // maxStatus (maxLevel), each of the two terms truncated on its own.
    void CalculateStatLv(engine::GameObject* pet);

    int currentLv = 1;

private:
    int min = 0, max = 0;
};
