// ItemDataC: the item database: usable items (potions and the like) and equipment.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "packages/rpg/Resist.h"
#include "packages/rpg/SkillSetting.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace rpg {

// Keeps two separate lists, so an index means something only together with the list it belongs to.
class ItemDataC final : public engine::Behaviour {
    KES_COMPONENT(ItemDataC, engine::Behaviour)
public:
    struct Usable {
        std::string itemName;
        std::string icon;
        std::string iconSprite;
        glm::vec4 spriteColor{1.0f};
        engine::Ref<engine::GameObject> model;
        std::string description, description2, description3;
        int price = 10;
        int hpRecover = 0, mpRecover = 0;
        int atkPlus = 0, defPlus = 0, matkPlus = 0, mdefPlus = 0;
        bool unusable = false;
        std::string sendMsg;
    };
    // The numbers are written out, so a kind added in the middle does not shift the others.
    enum class EqType { Weapon = 0, Armor = 1, Accessory = 2, Headgear = 3, Gloves = 4, Boots = 5 };
    // The defaults describe a weapon with attack 5, so an entry of another kind has to set
    // EquipmentType itself.
    struct Equip {
        std::string itemName;
        std::string icon;
        std::string iconSprite;
        glm::vec4 spriteColor{1.0f};
        engine::Ref<engine::GameObject> model;
        bool assignAllWeapon = true;
        bool canBlock = false;
        std::string description, description2, description3;
        int price = 10;
        int weaponType = 0;
        int attack = 5;
        int defense = 0, magicAttack = 0, magicDefense = 0, hpBonus = 0, mpBonus = 0;
        EqType EquipmentType = EqType::Weapon;
        engine::Ref<engine::GameObject> attackTemplate;
        // There are always three places; those not filled in stay empty strings.
        std::array<std::string, 3> attackCombo;
        std::string idleAnimation, runAnimation, rightAnimation, leftAnimation, backAnimation;
        std::string jumpAnimation, jumpUpAnimation, blockingAnimation;
        // Starts as MeleeFwd, unlike the same field of SkillSetting, which starts as Immobile.
        whileAtk whileAttack = whileAtk::MeleeFwd;
        float attackSpeed = 0.18f;
        float attackDelay = 0.12f;
        // A plain pointer that this struct neither creates nor deletes; null until set.
        engine::AudioClip* soundEffect = nullptr;
        Resist statusResist;
        bool canDoubleJump = false;
        int autoGuard = 0, drainTouch = 0, mpReduce = 0;
        int requireItemId = 0;
    };

    // Both lists start with three default entries, so indices 0 to 2 exist before anything is
    // filled in.
    std::vector<Usable> usableItem = std::vector<Usable>(3);
    std::vector<Equip> equipment = std::vector<Equip>(3);
};

} // namespace rpg
