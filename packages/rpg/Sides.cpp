/*
 * Decides by tag whether one character may strike another, looking up the parents when the struck
 * object has no tag of its own.
 */
#include "packages/rpg/Sides.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"

namespace rpg {

void Sides::RegisterTags() {
    engine::Tags::Add(kAllyTag);
}

bool Sides::Opposes(const std::string& attackerTag, const std::string& targetTag) {
    const bool attackerFriendly = attackerTag == kPlayerTag || attackerTag == kAllyTag;
    const bool targetFriendly = targetTag == kPlayerTag || targetTag == kAllyTag;
    if (attackerFriendly) return targetTag == kEnemyTag;
    if (attackerTag == kEnemyTag) return targetFriendly;
    // Attackers with any other tag oppose nobody.
    return false;
}

bool Sides::Opposes(const std::string& attackerTag, const engine::GameObject* target) {
    return target && Opposes(attackerTag, SideOf(target));
}

std::string Sides::SideOf(const engine::GameObject* object) {
    // Lets a hit on an untagged child, such as a limb under an "Enemy" root, count as a hit on the
    // enemy.
    for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (!t->gameObject()->CompareTag("Untagged")) return t->gameObject()->tag();
    // Matches no side, so Opposes is false for it.
    return "Untagged";
}

} // namespace rpg
