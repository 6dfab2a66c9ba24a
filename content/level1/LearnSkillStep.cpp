/*
 * Stores the learned skill in the preferences and puts it on the current player's bar at once.
 */
#include "content/level1/LearnSkillStep.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "packages/rpg/CharacterAttack.h"

using namespace engine;

namespace content {

void LearnSkillStep::Begin() {
    if (!prefKey.empty()) PlayerPrefs::SetInt(prefKey, 1);
    if (GameObject* player = GameObject::FindWithTag("Player"))
        if (auto* attack = player->GetComponent<rpg::CharacterAttack>(); attack && shortcut >= 0) {
            // A bar too short for the shortcut grows, with -1 in the new slots.
            if (attack->skillShortcuts.size() <= size_t(shortcut))
                attack->skillShortcuts.resize(size_t(shortcut) + 1, -1);
            attack->skillShortcuts[size_t(shortcut)] = shortcut;
            Debug::Log("{} learns the skill of shortcut {}", player->name, shortcut + 1);
        }
    // Reached with or without a player, so the event goes on.
    GoOn();
}

} // namespace content
