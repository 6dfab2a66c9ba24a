// The population system on a flat two-layer terrain: its start-up messages, the candidate tests at
// their boundaries, the kind roll, record choice and group placement, both spawn types, the
// despawn pass, the removals and their counters, and the counters set back at quit.
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Random.h"
#include "packages/creature/CreatureAI.h"
#include "tests/world/PopulationFixture.h"
#include "world/SpawnAttempt.h"
#include "world/SpawnNode.h"

#include <cmath>

using namespace engine;
using Quorl::Utility::SpawnAttempt;

namespace {

// Tests set up the terrain, player and biomes first and call Start last, because start-up is where
// the system checks and trims its biomes. They then hand TryCandidate a fixed point instead of
// waiting for the system to pick one, so a test decides which rule accepts or rejects the spot.
// Results are read from the registry, the records' CurrentPopulation and m_CurrentSpawnedObjects,
// three tallies that can move separately.
class QuorlSystemTest : public PopulationFixture {};

// These texts are compared with what the system logs, so a reworded message has to be changed in
// both places.
const char* kM1 =
    "No terrain could be found, Quorl has been disabled. Please ensure you have an active terrain in "
    "your scene. If your terrain is being procedurally built, keep Quorl inactive until it has "
    "finished building. If you are using a Mesh Terrain, ensure you are using the Mesh Terrain "
    "Setting located under the Terrain Info tab.";
const char* kM2 =
    "You currently have 0 biomes. Quorl needs at least 1 biome in order to work. To creat one, go to "
    "the Biome Options, press the 'Add Biome' button, and create an object for it. Ensure that you "
    "have also assigned textures to define your biome.";
const char* kM5 =
    "Your Player Transform object has not been assigned, Quorl has been disabled. You need to assign "
    "your player object to the Player Transform slot of the Quorl Editor under Spawning Options. If "
    "your player is instantiated, use the Instantiated Player Transform Type.";

// Two starts are compared: one with nothing assigned, then one with terrain and player present but
// flawed biomes. The first has to log three errors in a single start, so start-up may not stop at
// the first thing it misses.
TEST_F(QuorlSystemTest, StartUpMessagesNameWhatIsMissing) {
    {
        // No terrain, no biomes, no player.
        QuorlSystem* s = MakeSystem(nullptr);
        Start(s);
        EXPECT_TRUE(Logged("error", kM1));
        EXPECT_TRUE(Logged("error", kM2));
        EXPECT_TRUE(Logged("error", kM5));
        EXPECT_FALSE(s->m_TerrainInfo);
        // The pool object is created even though this start found no terrain, biome or player.
        EXPECT_TRUE(GameObject::Find("(Quorl) Object Pool"));
    }
    MakeTerrain();
    // The first system has already logged an error beginning "No terrain", so the checks below
    // need a log that counts from here; otherwise the test for that message's absence would fail.
    Debug::Mark();
    QuorlSystem* s = MakeSystem(MakePlayer());
    // Each biome lacks one thing: Bare has a record but no texture, while Gaps has texture 0 but
    // empty slots. The two kinds of warning therefore cannot be mistaken for one another.
    AddBiome(s, "Bare", {}, {Record("a")});
    AddBiome(s, "Gaps", {0}, {});
    // One null entry goes into each of the three lists, since the loop below expects a separate
    // warning that names each list.
    s->BiomeList[1].WildlifeObjects.emplace_back(nullptr);
    s->BiomeList[1].CreatureObjects.emplace_back(nullptr);
    s->BiomeList[1].NPCObjects.emplace_back(nullptr);
    Start(s);
    EXPECT_FALSE(Logged("error", "No terrain"));
    EXPECT_TRUE(s->m_TerrainInfo);
    EXPECT_TRUE(
        Logged("warning",
               "Your Bare biome has 0 textures. Please assign at least 1 texture to this biome by pressing "
               "the 'Add Texture' button and assigning a texture from your terrain to it. This will be used "
               "to spawn objects to the portions of your terrain with this texture and any others you "
               "apply."));
    for (const char* list : {"Wildlife", "Creature", "NPC"})
        EXPECT_TRUE(
            Logged("warning", std::string("The Biome 'Gaps' is missing a Quorl Object in the ") + list +
                                  " Objects list. Please check where you are missing an object and remove "
                                  "it or assign a Quorl Object."))
            << list;
    // Rarity lists hold each record once, under its rarity.
    ASSERT_EQ(s->Biome[0].CommonWildlife.size(), 1u);
}

// The player appears only after Start, so a single lookup during start-up would miss it. The
// system has to look again by PlayerTransformName within the ten frames that follow.
TEST_F(QuorlSystemTest, AnInstantiatedPlayerIsFoundByNameAfterAMoment) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(nullptr);
    s->PlayerTransformType = QuorlSystem::PlayerTransformTypeEnum::Instantiated;
    s->PlayerTransformName = "Hero";
    AddBiome(s, "Left", {0}, {Record("a")});
    Start(s);
    // Creating the player after Start is the point of the test; moved above it, the late lookup
    // would no longer be exercised.
    MakePlayer()->name = "Hero";
    Frames(10);
    ASSERT_TRUE(s->m_PlayerObject);
    EXPECT_EQ(s->m_PlayerObject->gameObject()->name, "Hero");
    EXPECT_TRUE(s->m_TerrainInfo);
}

// The player stands at x 100, z 200, so the first two points lie 20 and 19.9 away, on either side
// of the minimum radius. The right-half and off-terrain points are both 150 away, in opposite
// directions, so they differ by the ground under them and not by distance.
TEST_F(QuorlSystemTest, CandidateBoundaries) {
    MakeTerrain();
    GameObject* player = MakePlayer({100, 0, 200});
    QuorlSystem* s = MakeSystem(player);
    s->maxSteepness = 0; // the flat ground's slope is exactly the limit
    AddBiome(s, "Left", {0}, {Record("a")});
    Start(s);
    struct Case {
        Vector3 at;
        bool placed;
        const char* why;
    } cases[] = {
        {{120, 0, 200}, true, "exactly the minimum radius"},
        {{119.9f, 0, 200}, false, "just inside the minimum radius"},
        {{100, 0, 230}, true, "left half: the biome's layer"},
        {{250, 0, 200}, false, "right half: no biome"},
        {{-50, 0, 200}, false, "off the terrain: no ground"},
    };
    for (const Case& c : cases) {
        // Placed objects stay registered from case to case, so growth is measured against the
        // count just before each attempt.
        const size_t before = s->registrySize();
        s->TryCandidate(c.at);
        EXPECT_EQ(s->registrySize() > before, c.placed) << c.why;
    }
    // With the minimum at 1 the flat ground's slope of 0 still meets the maximum but falls below
    // the minimum. The point tried is 40 from the player on the biome's own half, and the recorded
    // reason confirms that the slope turned it down.
    s->minSteepness = 1;
    const size_t before = s->registrySize();
    s->TryCandidate({100, 0, 240});
    EXPECT_EQ(s->registrySize(), before) << "slope below the minimum";
    EXPECT_EQ(s->lastCandidate().reason, "slope out of range");
}

// With the player at z 200, moving the objects to z 350 and z 350.1 puts them 150 and 150.1 away.
// The radius itself still counts as inside, so one object stays, and the record's count and the
// system's total both go from 2 to 1.
TEST_F(QuorlSystemTest, TheDespawnPassKeepsObjectsAtTheRadiusAndTakesThoseBeyond) {
    MakeTerrain();
    GameObject* player = MakePlayer({100, 0, 200});
    QuorlSystem* s = MakeSystem(player);
    QuorlObject* r = Record("a");
    r->GroupSpawnRadius = 0;
    AddBiome(s, "Left", {0}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250});
    s->TryCandidate({100, 0, 260});
    ASSERT_EQ(s->registrySize(), 2u);
    // The list is held in a local vector so that both objects can still be reached after the pass
    // has dropped one from the registry.
    std::vector<GameObject*> objects = s->m_SpawnedObjects();
    objects[0]->transform()->SetPosition({100, 0, 350});    // exactly 150 away
    objects[1]->transform()->SetPosition({100, 0, 350.1f}); // just beyond
    s->DespawnPass();
    ASSERT_EQ(s->registrySize(), 1u);
    EXPECT_EQ(s->m_SpawnedObjects()[0], objects[0]);
    EXPECT_FALSE(objects[1]->activeSelf());
    EXPECT_EQ(r->CurrentPopulation, 1);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 1);
    // A registered object destroyed by someone else is purged and counted out.
    Destroy(objects[0]);
    Frames(1);
    s->DespawnPass();
    EXPECT_EQ(s->registrySize(), 0u);
    EXPECT_EQ(r->CurrentPopulation, 0);
}

// Minimum and maximum group size are both 3, so an attempt adds exactly three objects. The scatter
// is bounded separately on x and z, which makes the area a square around the candidate point;
// radius 0 collapses it to the point itself.
TEST_F(QuorlSystemTest, GroupScatterFollowsTheGroupRadius) {
    MakeTerrain();
    GameObject* player = MakePlayer({100, 0, 200});
    QuorlSystem* s = MakeSystem(player);
    QuorlObject* r = Record("a", 100, 3, 3);
    AddBiome(s, "Left", {0}, {r});
    Start(s);
    for (int radius : {0, 1}) {
        r->GroupSpawnRadius = radius;
        const size_t before = s->registrySize();
        s->TryCandidate({100, 0, 250});
        const std::vector<GameObject*> objects = s->m_SpawnedObjects();
        ASSERT_EQ(objects.size(), before + 3);
        // Starting at the old count skips the group placed with the previous radius, which would
        // otherwise be measured against the wrong limit.
        for (size_t i = before; i < objects.size(); ++i) {
            const Vector3 p = objects[i]->transform()->position();
            EXPECT_LE(std::fabs(p.x - 100.0f), float(radius)) << radius;
            EXPECT_LE(std::fabs(p.z - 250.0f), float(radius)) << radius;
            if (radius == 0) {
                EXPECT_EQ(p, Vector3(100, 0, 250));
            }
            EXPECT_EQ(objects[i]->name, "Animal a");
            EXPECT_TRUE(objects[i]->activeSelf());
        }
    }
}

// On ground at height 0 the result is the drawn height plus the offset: 10 to 12 plus 1 gives 11
// to 13. A group of four gives several draws to check.
TEST_F(QuorlSystemTest, AirKindsRiseByTheirExtraHeight) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
    QuorlObject* r = Record("bird", 100, 4, 4);
    r->HeightType = QuorlObject::HeightTypeEnum::Air;
    r->MinSpawnHeight = 10;
    r->MaxSpawnHeight = 12;
    r->SpawnYOffset = 1.0f;
    AddBiome(s, "Left", {0}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250});
    for (GameObject* o : s->m_SpawnedObjects()) {
        const float y = o->transform()->position().y;
        EXPECT_GE(y, 11.0f);
        EXPECT_LE(y, 13.0f);
        // The extra height is drawn in whole units. The check works because the ground height and
        // the offset are whole numbers too; a fractional offset here would break it.
        EXPECT_EQ(y, std::floor(y));
    }
}

// The cap is 5 and the count starts at 4, so a group of three is cut to one member. The preset
// count is made before Start and must survive it, as the final 5 shows.
TEST_F(QuorlSystemTest, ARecordOneBelowItsCapPlacesOneOfAGroupOfThreeAndNodeModeStillMakesTheNode) {
    MakeTerrain();
    for (auto type : {QuorlSystem::SpawnTypeEnum::Stardard, QuorlSystem::SpawnTypeEnum::Node}) {
        QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
        s->SpawnType = type;
        QuorlObject* r = Record("a", 5, 3, 3);
        r->CurrentPopulation = 4;
        AddBiome(s, "Left", {0}, {r});
        Start(s);
        s->TryCandidate({100, 0, 250});
        EXPECT_EQ(s->registrySize(), 1u);
        EXPECT_EQ(r->CurrentPopulation, 5);
        if (type == QuorlSystem::SpawnTypeEnum::Node) {
            ASSERT_TRUE(s->CurrentNode);
            // Members hang under the node's first child, not under the node itself. That child
            // starts inactive, so the group stays hidden until the node's own distance check shows
            // it.
            Transform* nodeHolder = s->CurrentNode->transform()->GetChild(0);
            EXPECT_EQ(nodeHolder->childCount(), 1);
            EXPECT_FALSE(nodeHolder->gameObject()->activeSelf());
            EXPECT_EQ(s->CurrentNode->name, "Quorl Spawn Node");
            EXPECT_EQ(s->CurrentNode->transform()->position(), Vector3(100, 0, 250));
            // At the cap the next attempt makes no node.
            GameObject* last = s->CurrentNode;
            // The record now stands at 5 of 5. An unchanged CurrentNode shows that the cap is
            // tested before a node is made, so no empty node is left behind.
            s->TryCandidate({100, 0, 260});
            EXPECT_EQ(s->CurrentNode.get(), last);
        }
        holder->SetActive(false);
        Destroy(holder);
        Frames(1);
    }
}

// The player's distance to the node drives the whole test: 50 is inside the deactivate distance of
// 60 and shows the group, 70 is outside and hides it.
TEST_F(QuorlSystemTest, NodeGroupsShowAndHideByDistanceAndEmptyNodesGoBackToThePool) {
    MakeTerrain();
    GameObject* player = MakePlayer({100, 0, 200});
    QuorlSystem* s = MakeSystem(player);
    s->SpawnType = QuorlSystem::SpawnTypeEnum::Node;
    s->SpawnNodeDeactivateDistance = 60;
    // Despite its name this is the time in seconds between checks. Twenty frames at 60 per second
    // last about 0.33 seconds, enough for one check to fall due after each change.
    s->SpawnNodeUpdateFrequency = 0.25f;
    QuorlObject* r = Record("a", 100, 2, 2);
    r->GroupSpawnRadius = 0;
    AddBiome(s, "Left", {0}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250});
    GameObject* node = s->CurrentNode;
    ASSERT_TRUE(node);
    GameObject* nodeHolder = node->transform()->GetChild(0)->gameObject();
    Frames(20);
    EXPECT_TRUE(nodeHolder->activeSelf()); // 50 away: shown
    for (GameObject* o : s->m_SpawnedObjects())
        EXPECT_TRUE(o->activeInHierarchy());
    player->transform()->SetPosition({100, 0, 180}); // 70 away: hidden
    Frames(20);
    EXPECT_FALSE(nodeHolder->activeSelf());
    for (GameObject* o : s->m_SpawnedObjects())
        EXPECT_FALSE(o->activeSelf());
    // Removing both members empties the node; it returns itself, and its members sit in the pool.
    for (GameObject* o : s->m_SpawnedObjects())
        s->RemoveObject(o);
    // No frame has run since the removals, so the members move from the node to the pool at once.
    // The node itself follows only at its next check, when it finds no children.
    EXPECT_EQ(nodeHolder->transform()->childCount(), 0);
    EXPECT_EQ(GameObject::Find("(Quorl) Object Pool")->transform()->childCount(), 2);
    Frames(20);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(r->CurrentPopulation, 0);
}

// The pairs sit on both edges of each band. Of the values 1 to 100, Common takes 56, Uncommon 30,
// Rare 10 and UltraRare 4.
TEST_F(QuorlSystemTest, RarityBoundaries) {
    using R = QuorlObject::RarityEnum;
    const std::pair<int, R> cases[] = {{100, R::Common},  {45, R::Common},  {44, R::Uncommon},
                                       {15, R::Uncommon}, {14, R::Rare},    {5, R::Rare},
                                       {4, R::UltraRare}, {1, R::UltraRare}};
    for (auto [c, rarity] : cases)
        EXPECT_EQ(SpawnAttempt::RarityFor(c), rarity) << c;
}

TEST_F(QuorlSystemTest, AnEmptyRarityListReusesThePreviousRecordAndZeroOddsTryNothing) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
    QuorlObject* rare = Record("rare");
    rare->Rarity = QuorlObject::RarityEnum::Rare;
    AddBiome(s, "Left", {0}, {rare});
    // This setting makes the biome choose its record by a rarity draw. As the biome holds just a
    // Rare record, the other three rarity lists are empty.
    s->Biome[0].WildlifeGenerationType = 1;
    Start(s);
    Random::InitState(3); // a seed whose first draws are not rare, whatever ran before
    // Until a rare draw (c in 5..14) chooses the record, empty lists place nothing; afterwards every
    // attempt places the record again, whatever the draw.
    int attempts = 0;
    // About one draw in ten is rare, so 500 attempts are ample; the limit keeps a broken choice
    // from looping forever. The registry is checked before each attempt, so the attempt that
    // finally chooses the record may place it.
    while (!s->Biome[0].WildlifeObjectToSpawn && attempts < 500) {
        EXPECT_EQ(s->registrySize(), 0u);
        s->TryCandidate({100, 0, 250});
        ++attempts;
    }
    ASSERT_TRUE(s->Biome[0].WildlifeObjectToSpawn);
    // More than one attempt means that at least one draw hit an empty list while there was no
    // earlier record to fall back on.
    EXPECT_GT(attempts, 1);
    const size_t placed = s->registrySize();
    for (int i = 0; i < 20; ++i)
        s->TryCandidate({100, 0, 250});
    // Exactly one object per attempt shows that the remembered record is used whether or not the
    // draw is rare.
    EXPECT_EQ(s->registrySize(), placed + 20);

    // Odds of 0 must stop placement even though a remembered record is ready for use.
    s->Biome[0].WildlifeOdds = 0;
    const Random::State before = Random::GetState();
    s->TryCandidate({100, 0, 250});
    EXPECT_EQ(s->registrySize(), placed + 20);
    Random::SetState(before);
    Random::value(); // the roll is still drawn, then nothing is tried
    EXPECT_EQ(Random::GetState(), [&] {
        Random::SetState(before);
        s->TryCandidate({100, 0, 250});
        return Random::GetState();
    }());
}

// The point lies on layer 0, which both biomes list, so each places a pair and the total reaches 4
// against a limit of 3. TryCandidate does not apply that limit; Create tests it before starting a
// cycle.
TEST_F(QuorlSystemTest, EveryMatchingBiomeRollsAndOneCycleMayPassTheCap) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
    s->m_MaxObjectsToSpawn = 3;
    QuorlObject* r = Record("a", 100, 2, 2);
    AddBiome(s, "One", {0}, {r});
    AddBiome(s, "Two", {0, 1}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250});
    EXPECT_EQ(s->registrySize(), 4u); // both biomes placed a pair
    s->Create();                      // at the cap: only the despawn pass
    EXPECT_EQ(s->registrySize(), 4u);
}

// No Terrain object exists here. The second biome is dropped from both Biome and BiomeList at
// start, and the first is used although it lists no textures, without the usual warning.
TEST_F(QuorlSystemTest, MeshTerrainKeepsTheFirstBiomeAndTakesAnyGround) {
    QuorlSystem* s = MakeSystem(MakePlayer({0, 0, 0}));
    s->TerrainType = QuorlSystem::TerrainTypeEnum::MeshTerrain;
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(kGround);
    floor->AddComponent<BoxCollider>()->size = Vector3(400, 2, 400);
    // The box is 2 high and centred at -1, so its top face lies at height 0, where the animal is
    // expected to stand.
    floor->transform()->SetPosition({0, -1, 0});
    AddBiome(s, "First", {}, {Record("a")});
    AddBiome(s, "Second", {3}, {Record("b")});
    Start(s);
    EXPECT_FALSE(Logged("error", "No terrain"));
    EXPECT_FALSE(Logged("warning", "0 textures"));
    ASSERT_EQ(s->Biome.size(), 1u);
    ASSERT_EQ(s->BiomeList.size(), 1u);
    Frames(2);
    s->TryCandidate({0, 0, 60});
    ASSERT_EQ(s->registrySize(), 1u);
    EXPECT_EQ(s->SpawnIDList()[0], "a");
    EXPECT_NEAR(s->m_SpawnedObjects()[0]->transform()->position().y, 0.0f, 1e-4f);
}

// Removals find records by ID, so a and b both react although only a was placed. Over the four
// calls on placed objects the registry goes 3, 2, 2, 1, 0 while m_CurrentSpawnedObjects goes 3, 2,
// 1, 1, 1.
TEST_F(QuorlSystemTest, RemovalsAndTheirCounters) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
    QuorlObject* a = Record("shared");
    QuorlObject* b = Record("shared"); // a second record with the same ID
    AddBiome(s, "One", {0}, {a, a});   // listed twice
    AddBiome(s, "Two", {1}, {b});
    Start(s);
    s->TryCandidate({100, 0, 250});
    s->TryCandidate({100, 0, 260});
    s->TryCandidate({100, 0, 270});
    ASSERT_EQ(s->registrySize(), 3u);
    // Raising both counts to 10 leaves room to see each decrease: counting a twice for its double
    // listing would give 8 instead of 9.
    a->CurrentPopulation = 10;
    b->CurrentPopulation = 10;
    std::vector<GameObject*> objects = s->m_SpawnedObjects();

    s->RemoveObject(objects[0]);
    EXPECT_EQ(a->CurrentPopulation, 9); // once, though it is listed twice
    EXPECT_EQ(b->CurrentPopulation, 9); // every record with that ID
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 2);
    EXPECT_FALSE(objects[0]->activeSelf());

    // A death report lowers the first match once and keeps the entry; the later despawn does not
    // count the same copy out a second time.
    s->RemoveObjectFromPopulation(objects[1]);
    EXPECT_EQ(a->CurrentPopulation, 8);
    EXPECT_EQ(b->CurrentPopulation, 9);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 1);
    EXPECT_EQ(s->registrySize(), 2u);
    s->DespawnObject(objects[1]);
    EXPECT_EQ(a->CurrentPopulation, 8);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 1);
    EXPECT_EQ(s->registrySize(), 1u);

    // No-pop removal changes no counter.
    s->RemoveObjectNoPop(objects[2]);
    EXPECT_EQ(s->registrySize(), 0u);
    EXPECT_EQ(a->CurrentPopulation, 8);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 1);

    // An object the system did not place: the warning, and nothing changes.
    GameObject* missionAnimal = GameObject::Create("Deer");
    s->RemoveObject(missionAnimal);
    EXPECT_TRUE(Logged("warning", "The object Deer wasn't created with Quorl - Ignoring Object"));
    EXPECT_TRUE(missionAnimal->activeSelf());
    EXPECT_EQ(a->CurrentPopulation, 8);

    // Quitting sets the counts to 0 from 8 and 9. Start keeps whatever count a record carries, so
    // a leftover would use up part of its cap in the next run.
    engine->Quit();
    EXPECT_EQ(a->CurrentPopulation, 0);
    EXPECT_EQ(b->CurrentPopulation, 0);
}

// The death message alone must lower both counters, before any frame or despawn pass runs. The
// registry entry outlives the report and is cleared by the later pass, with both counters staying
// at 0.
TEST_F(QuorlSystemTest, ADeadCreatureReportsThroughTheCreaturePackage) {
    MakeTerrain();
    // The template has to be registered before Resources::Load asks for it by the same name below.
    engine->RegisterTemplate("Test Creature", [] {
        GameObject* go = GameObject::Create("Test Creature");
        go->AddComponent<creature::CreatureAI>();
        return go;
    });
    QuorlSystem* s = MakeSystem(MakePlayer({100, 0, 200}));
    QuorlObject* r = Record("c");
    r->ObjectToSpawn = Resources::Load("Test Creature");
    AddBiome(s, "Left", {0}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250});
    GameObject* creature = s->m_SpawnedObjects()[0];
    creature->SendMessage("CreatureDied");
    EXPECT_EQ(r->CurrentPopulation, 0);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 0);
    Frames(1);
    s->DespawnPass(); // the destroyed creature is purged without counting it out again
    EXPECT_EQ(s->registrySize(), 0u);
    EXPECT_EQ(r->CurrentPopulation, 0);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 0);
}

} // namespace
