// SpawnAttempt: the steps shared by the wildlife, creature and NPC spawn attempts: choose a record
// by chance or rarity, size the group, check the elevation, make a node in node mode, and place
// and register the members. The kinds differ only in the lists they read and in whether a copy is
// hidden while it is placed.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "world/ClearView.h"
#include "world/QuorlClass.h"
#include "world/QuorlObject.h"
#include "world/SpawnKind.h"
#include "world/SpawnableObjects.h"
#include "world/TerrainInfo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Quorl::Utility {

class SpawnAttempt {
public:
    using Kind = SpawnKind;

    // What one attempt works on, lent by the population system: the biome and its record lists,
    // the ground probe at the candidate point, how and under what the system places, the player's
    // view with the count of groups it kept out, the system's fields an attempt reports into, and
    // how a placed copy is registered.
    struct Site {
        QuorlClass& biome;
        SpawnableObjects& lists;
        TerrainInfo* probe;
        engine::Vector3 at;
        bool heightmap;
        bool nodes;
        engine::GameObject* nodeTemplate;
        engine::Transform* home;
        engine::GameObject* player;
        float nodeUpdateFrequency;
        int32_t despawnDistance;
        int32_t deactivateDistance;
        const ClearView& view;
        int& refusedInView;
        int32_t& groupAmount;
        engine::Ref<engine::GameObject>& currentNode;
        engine::Ref<engine::GameObject>& childrenHolder;
        engine::Ref<engine::GameObject>& instancedObject;
        float& spawnedHeight;
        std::function<void(engine::GameObject*, const std::string&)> registerCopy;
    };

    static const Kind& Wildlife();
    static const Kind& Creatures();
    static const Kind& NPCs();

    // One attempt of `kind` at `site`.
    static void Attempt(const Site& site, const Kind& kind);

    // The rarity list for a draw c in [1, 100]: 45 and up common, 15..44 uncommon, 5..14 rare,
    // below 5 ultra-rare.
    static QuorlObject::RarityEnum RarityFor(int c);
    // How far from its candidate point a group of `record` may reach when placed: its scatter (up
    // to GroupSpawnRadius on each of x and z), the extra height of birds and fish, and a body.
    static float GroupReach(const QuorlObject& record);
};

} // namespace Quorl::Utility
