// SkillSetting: one skill as the attack component casts it (its template, animation, mana cost,
// cast time, delay and cool-down, where it appears), and its follow-up hits.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace rpg {

// What the caster may do while the attack or skill plays.
enum class whileAtk { MeleeFwd = 0, Immobile = 1, WalkFree = 2 };
// Where the skill's object appears.
enum class BSpawnType { FromPlayer = 0, AtMouse = 1 };

struct SkillAdditionHit {
    engine::Ref<engine::GameObject> skillTemplate;
    std::string skillAnimation;
    std::string animatorTriggerName;
    float castTime = 0.5f;
    float skillDelay = 0.3f;
    engine::AudioClip* soundEffect = nullptr;
};

struct SkillSetting {
    std::string skillName;
    std::string icon;
    std::string iconSprite;
    engine::Ref<engine::GameObject> skillTemplate;
    std::string skillAnimation;
    std::string animatorTriggerName;
    int manaCost = 10;
    float castTime = 0.5f;
    float skillDelay = 0.3f;
    float coolDown = 1.0f;
    std::string description;
    engine::Ref<engine::GameObject> castEffect;
    std::string sendMsg;
    whileAtk whileAttack = whileAtk::Immobile;
    BSpawnType skillSpawn = BSpawnType::FromPlayer;
    engine::AudioClip* soundEffect = nullptr;
    bool requireWeapon = false;
    int requireWeaponType = 0;
    std::vector<SkillAdditionHit> multipleHit;
};

} // namespace rpg
