/*
 * Rolls one kind of life for one biome at one candidate point and places the resulting group
 * there. The three kind tables hold pointers to members, so a single routine serves wildlife,
 * creatures and NPCs and differs only in the lists it reads and in whether copies are hidden while
 * being placed. An attempt first picks a record, then tests elevation and the player's view, and
 * only after both pass takes anything from the pool. Each member is then scattered, set on the
 * ground, told of its placement, counted and registered. Choices and results are written back
 * through the site, and the chosen record stays in the biome for later attempts.
 */
#include "world/SpawnAttempt.h"

#include "engine/core/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "world/Placement.h"
#include "world/QuorlPool.h"
#include "world/SpawnNode.h"

#include <algorithm>

using namespace engine;

namespace Quorl::Utility {

using Q = QuorlClass;

// The entries are positional and must keep the order of Kind's fields. The table is built once on
// first use, so the returned reference stays valid.
const SpawnAttempt::Kind& SpawnAttempt::Wildlife() {
    static const Kind kind{&Q::WildlifeGenerationType, &SpawnableObjects::WildlifeObjects,
                           &Q::CommonWildlife,         &Q::UncommonWildlife,
                           &Q::RareWildlife,           &Q::UltraRareWildlife,
                           &Q::WildlifeObjectToSpawn,  true};
    return kind;
}

const SpawnAttempt::Kind& SpawnAttempt::Creatures() {
    static const Kind kind{&Q::CreaturesGenerationType, &SpawnableObjects::CreatureObjects,
                           &Q::CommonCreatures,         &Q::UncommonCreatures,
                           &Q::RareCreatures,           &Q::UltraRareCreatures,
                           &Q::CreaturesObjectToSpawn,  true};
    return kind;
}

// The last entry is false here, so an NPC is not switched off while it is being moved into place.
const SpawnAttempt::Kind& SpawnAttempt::NPCs() {
    static const Kind kind{
        &Q::NPCGenerationType, &SpawnableObjects::NPCObjects, &Q::CommonNPC, &Q::UncommonNPC, &Q::RareNPC,
        &Q::UltraRareNPC,      &Q::NPCObjectToSpawn,          false};
    return kind;
}

// For a roll of 1 to 100 the cuts give 56% Common (45 to 100), 30% Uncommon (15 to 44), 10% Rare
// (5 to 14) and 4% UltraRare (1 to 4). The tests must run from the highest cut down.
QuorlObject::RarityEnum SpawnAttempt::RarityFor(int c) {
    if (c >= 45) return QuorlObject::RarityEnum::Common;
    if (c >= 15) return QuorlObject::RarityEnum::Uncommon;
    if (c >= 5) return QuorlObject::RarityEnum::Rare;
    return QuorlObject::RarityEnum::UltraRare;
}

// Scatter reaches the radius on x and on z separately, so the farthest member stands at the corner
// of a square; the factor is the square root of two, rounded up. A Land record with radius 10
// reaches 14.143 plus the body radius. Negative settings count as zero.
float SpawnAttempt::GroupReach(const QuorlObject& record) {
    const bool raised = record.HeightType != QuorlObject::HeightTypeEnum::Land;
    const float height = raised ? float(std::max(record.MaxSpawnHeight, 0)) : 0.0f;
    return 1.4143f * float(std::max(record.GroupSpawnRadius, 0)) + height + ClearView::kBodyRadius;
}

void SpawnAttempt::Attempt(const Site& s, const Kind& kind) {
    Q& b = s.biome;
    SpawnableObjects& lists = s.lists;

    const int c = Random::Range(1, 101);
    const int type = b.*kind.generationType;
    const RecordList* from = nullptr;
    if (type == 0) {
        from = &(lists.*kind.equalChance);
    } else if (type == 1) {
        switch (RarityFor(c)) {
        case QuorlObject::RarityEnum::Common:
            from = &(b.*kind.common);
            break;
        case QuorlObject::RarityEnum::Uncommon:
            from = &(b.*kind.uncommon);
            break;
        case QuorlObject::RarityEnum::Rare:
            from = &(b.*kind.rare);
            break;
        default:
            from = &(b.*kind.ultraRare);
            break;
        }
    }
    // An empty list (or an unknown generation type) keeps the previous choice of this kind here.
    if (from && !from->empty()) {
        // The upper bound is exclusive, so a list of 4 yields indices 0 to 3.
        b.RandomObject = Random::Range(0, int(from->size()));
        b.*kind.chosen = (*from)[size_t(b.RandomObject)];
    }
    // Still null when no attempt of this kind has found a filled list in this biome.
    QuorlObject* record = (b.*kind.chosen).get();
    if (!record) return;

    // The added 1 makes the maximum reachable: 2 and 5 give groups of 2 to 5.
    s.groupAmount = record->GroupSpawning == QuorlObject::YesNoEnum::Yes
                        ? Random::Range(record->MinGroupAmount, record->MaxGroupAmount + 1)
                        : 1;

    TerrainInfo* probe = s.probe;
    if (!probe) return;
    if (!(float(record->MinSpawnElevation) <= probe->height &&
          probe->height <= float(record->MaxSpawnElevation)))
        return;

    // Nothing is placed where the player would see it appear: the group's whole reach (its scatter,
    // the height of birds and fish, a body) must lie outside the clear view.
    if (s.view.Sees(Vector3(s.at.x, s.at.y + record->SpawnYOffset, s.at.z), GroupReach(*record))) {
        ++s.refusedInView;
        return;
    }

    const bool heightmap = s.heightmap;
    const bool nodes = s.nodes;
    Terrain* ground = probe->terrain.get();
    Transform* home = s.home;
    const Vector3 at = s.at;

    // A record already at its maximum would place no members, so no node is taken for it.
    if (nodes && record->CurrentPopulation < record->MaxPopulation) {
        GameObject* node = QuorlPool::Spawn(s.nodeTemplate, home->position(), Quaternion(1, 0, 0, 0));
        s.currentNode = node;
        if (node) {
            node->name = "Quorl Spawn Node";
            float nodeHeight = probe->height + record->SpawnYOffset;
            // The sampled height is relative to the terrain, hence its own y is added: a sample of
            // 5 on a terrain at 20 gives 25 before the offset.
            if (heightmap && ground)
                nodeHeight = ground->SampleHeight(at) + record->SpawnYOffset + ground->GetPosition().y;
            node->transform()->SetParent(home);
            node->transform()->SetPosition(Vector3(at.x, nodeHeight, at.z));
            Transform* holder =
                node->transform()->childCount() > 0 ? node->transform()->GetChild(0) : nullptr;
            s.childrenHolder = holder ? holder->gameObject() : nullptr;
            if (holder) holder->gameObject()->SetActive(false);
            if (auto* sn = node->GetComponent<SpawnNode>()) {
                // The settings go in before Initialize is called, so that it can read them.
                sn->UpdateFrequency = s.nodeUpdateFrequency;
                sn->Player = s.player;
                sn->ChildrenHolder = s.childrenHolder;
                sn->despawnDistance = s.despawnDistance;
                sn->deactivateDistance = s.deactivateDistance;
                sn->UsingObjectPooling = true;
                sn->Initialize();
            }
        }
    }

    // Each group placed is a new one, also when its members are copies handed out before.
    static uint64_t groups = 0;
    const uint64_t group = ++groups;
    GameObject* first = nullptr;
    for (int member = 0; member < s.groupAmount; ++member) {
        // Tested for each member because the count grows inside the loop: at 8 of 10, a group of 5
        // places two and skips three.
        if (record->CurrentPopulation >= record->MaxPopulation) continue;
        Quaternion rotation(1, 0, 0, 0);
        if (heightmap && probe->terrainData) {
            const Vector3 n =
                probe->terrainData->GetInterpolatedNormal(probe->normalizedPos.x, probe->normalizedPos.y);
            rotation = Mathf::Euler(n);
        }
        GameObject* copy = QuorlPool::Spawn(record->ObjectToSpawn.get(),
                                            Vector3(at.x, at.y + record->SpawnYOffset, at.z), rotation);
        s.instancedObject = copy;
        // An empty result ends the whole group; members placed earlier stay counted and
        // registered.
        if (!copy) return;
        if (heightmap && kind.hideWhilePlaced) copy->SetActive(false);
        copy->transform()->SetParent(home);

        const float ux = Random::insideUnitSphere().x;
        const float uz = Random::insideUnitSphere().z;
        // With radius 10 the scale is 5 to 10; a draw of 0.5 and a scale of 8 shift the member by
        // 4.
        const float scatter =
            float(Random::Range(record->GroupSpawnRadius / 2, record->GroupSpawnRadius + 1));
        Vector3 p(at.x + ux * scatter, at.y + record->SpawnYOffset, at.z + uz * scatter);
        p.y = 0.0f;
        copy->transform()->SetPosition(p);
        copy->name = record->ObjectName;

        if (heightmap) {
            if (ground) s.spawnedHeight = ground->SampleHeight(p) + ground->GetPosition().y;
        } else {
            RaycastHit hit;
            if (Physics::Raycast(Vector3(p.x, 1000.0f, p.z), Vector3(0, -1, 0), &hit))
                s.spawnedHeight = hit.point.y;
        }
        float y = s.spawnedHeight + record->SpawnYOffset;
        if (record->HeightType != QuorlObject::HeightTypeEnum::Land)
            y += float(Random::Range(record->MinSpawnHeight, record->MaxSpawnHeight + 1));
        p.y = y;
        copy->transform()->SetPosition(p);
        // Set before the notice goes out, so the first member is handed itself as the group's
        // first.
        if (!first) first = copy;
        PlacementReceiver::Notify(copy, Placement{p, at, first, group});

        if (nodes) {
            if (GameObject* holder = s.childrenHolder.get())
                copy->transform()->SetParent(holder->transform());
            copy->SetActive(false);
        } else if (kind.hideWhilePlaced) {
            copy->SetActive(true);
        }

        // Raised only for a copy that was really placed, since the next turn of the loop tests
        // this count.
        record->CurrentPopulation += 1;
        s.registerCopy(copy, record->SpawnID);
    }
}

} // namespace Quorl::Utility
