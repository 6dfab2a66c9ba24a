// Where the population puts its copies and when it takes them away: a copy handed out again by the
// pool wanders around its new place, and nothing is placed, shown, hidden or removed where the
// player would see it happen (a camera at the player looking north, fog that hides from 152 units).
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "tests/world/PopulationFixture.h"
#include "world/SimpleAI.h"
#include "world/SpawnNode.h"

#include <cmath>

using namespace engine;
using Quorl::Example::SimpleAI;

namespace {

class PopulationPlacementTest : public PopulationFixture {
protected:
    void TearDown() override {
        RenderSettings::Reset();
        PopulationFixture::TearDown();
    }
    // A camera on the player, looking north (+z) or south; the fog hides from 152 units.
    Camera* Eye(GameObject* player, bool north = true) {
        GameObject* eye = GameObject::Create("Main Camera", player->transform());
        eye->SetTag("MainCamera");
        eye->transform()->SetLocalPosition({0, 2, 0});
        Look(eye, north);
        RenderSettings::fogMode = FogMode::ExponentialSquared;
        RenderSettings::fogDensity = 0.01f;
        return eye->AddComponent<Camera>();
    }
    static void Look(GameObject* eye, bool north) {
        eye->transform()->SetEulerAngles({0, north ? 0.0f : 180.0f, 0});
    }
};

TEST_F(PopulationPlacementTest, AnAnimalHandedOutAgainWandersAroundWhereItIsPlaced) {
    MakeTerrain();
    engine->RegisterTemplate("Wandering Animal", [] {
        GameObject* go = GameObject::Create("Wandering Animal");
        go->AddComponent<SimpleAI>()->wanderRange = 20;
        return go;
    });
    GameObject* player = MakePlayer({100, 0, 200});
    QuorlSystem* s = MakeSystem(player);
    QuorlObject* r = Record("deer");
    r->ObjectToSpawn = Resources::Load("Wandering Animal");
    r->GroupSpawnRadius = 0;
    AddBiome(s, "Left", {0}, {r});
    Start(s);

    s->TryCandidate({100, 0, 250});
    GameObject* deer = s->m_SpawnedObjects().at(0);
    Frames(2); // its first frame
    auto* ai = deer->GetComponent<SimpleAI>();
    EXPECT_EQ(ai->startPoint(), deer->transform()->position());

    // The player walks off: the deer goes back to the pool, and comes out again far from there.
    player->transform()->SetPosition({100, 0, 30});
    s->DespawnPass();
    ASSERT_FALSE(deer->activeSelf());
    s->TryCandidate({60, 0, 100});
    ASSERT_EQ(s->m_SpawnedObjects().at(0), deer) << "the same copy, recycled";
    const Vector3 placed = deer->transform()->position();
    EXPECT_FLOAT_EQ(placed.x, 60.0f);
    EXPECT_FLOAT_EQ(placed.z, 100.0f);
    Frames(2);
    EXPECT_EQ(ai->startPoint(), placed);
    for (int i = 0; i < 50; ++i) {
        ai->Wander();
        EXPECT_LE(std::fabs(ai->currentDestination().x - 60.0f), 12.0f);
        EXPECT_LE(std::fabs(ai->currentDestination().z - 100.0f), 12.0f);
    }
}

TEST_F(PopulationPlacementTest, NothingIsPlacedOrRemovedInClearView) {
    MakeTerrain();
    GameObject* player = MakePlayer({200, 0, 100});
    Camera* camera = Eye(player);
    QuorlSystem* s = MakeSystem(player);
    s->m_DespawnRadius = 60.0f;
    QuorlObject* r = Record("deer");
    AddBiome(s, "Left", {0}, {r});
    AddBiome(s, "Right", {1}, {r});
    Start(s);

    struct Case {
        Vector3 candidate;
        bool placed;
        const char* where;
    } cases[] = {
        {{200, 0, 150}, false, "ahead, 50 units off"},
        {{245, 0, 180}, false, "ahead, off to the right but within the view's margin"},
        {{200, 0, 270}, true, "ahead beyond the fog (170 units off)"},
        {{200, 0, 50}, true, "behind"},
        {{260, 0, 90}, true, "off to the side"},
    };
    for (const Case& c : cases) {
        const size_t before = s->registrySize();
        s->TryCandidate(c.candidate);
        EXPECT_EQ(s->registrySize() > before, c.placed) << c.where;
        if (!c.placed) {
            EXPECT_EQ(s->lastCandidate().reason, "in clear view") << c.where;
        }
    }
    EXPECT_EQ(s->refusedInView(), 2);

    // Without a camera (a tool, a test) there is no view to keep out of.
    camera->SetEnabled(false);
    s->TryCandidate({200, 0, 150});
    EXPECT_EQ(s->registrySize(), 4u);
    camera->SetEnabled(true);

    // The player walks south, looking back north: what it leaves behind beyond the despawn radius
    // stays while in clear view and goes once it looks away.
    player->transform()->SetPosition({200, 0, 40});
    s->DespawnPass();
    std::vector<GameObject*> left = s->m_SpawnedObjects();
    EXPECT_EQ(left.size(), 3u) << "the one beyond the fog goes; those in clear view stay";
    EXPECT_GT(s->removalsPutOff(), 0);
    Look(camera->gameObject(), false);
    s->DespawnPass();
    EXPECT_EQ(s->registrySize(), 1u) << "only the one behind (now 10 units off) stays";
}

TEST_F(PopulationPlacementTest, ANodeShowsAndHidesItsGroupOnlyOutOfClearView) {
    MakeTerrain();
    GameObject* player = MakePlayer({100, 0, 200});
    Camera* camera = Eye(player, false);
    QuorlSystem* s = MakeSystem(player);
    s->SpawnType = QuorlSystem::SpawnTypeEnum::Node;
    s->SpawnNodeDeactivateDistance = 60;
    s->SpawnNodeUpdateFrequency = 0.25f;
    QuorlObject* r = Record("a", 100, 2, 2);
    AddBiome(s, "Left", {0}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250}); // behind the player, who looks south
    GameObject* group = s->CurrentNode->transform()->GetChild(0)->gameObject();
    Look(camera->gameObject(), true); // turns round before the node's first check
    Frames(40);
    EXPECT_FALSE(group->activeSelf()) << "not shown while in sight";
    Look(camera->gameObject(), false);
    Frames(20);
    EXPECT_TRUE(group->activeSelf());
    // Hidden beyond the band only while out of sight.
    player->transform()->SetPosition({100, 0, 185});
    Look(camera->gameObject(), true);
    Frames(20);
    EXPECT_TRUE(group->activeSelf());
    Look(camera->gameObject(), false);
    Frames(20);
    EXPECT_FALSE(group->activeSelf());
}

} // namespace
