// The wandering animal on a flat navmesh: its agent settings, destinations in the square around its
// start point, standing still while its path is invalid, wandering without an animator, and the
// Move / Idle flags around the stopping distance.
#include "world/SimpleAI.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/runtime/Objects.h"
#include "engine/terrain/Terrain.h"
#include "tests/GameFixture.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using Quorl::Example::SimpleAI;

namespace {

// Gives each test a flat 80 by 80 ground with a navmesh built over it. The mesh data is registered
// through static NavMesh calls and not through the scene, so TearDown removes it before the base
// fixture shuts down; otherwise it could still be there for the next test.
class SimpleAITest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->RegisterScene({"Empty", -1, nullptr, [](Scene&, std::any&) {}});
        engine->LoadSceneNow("Empty");
        auto d = std::make_shared<TerrainData>();
        d->SetHeightmapResolution(9);
        d->SetSize(Vector3(80, 10, 80));
        GameObject::Create("Ground")->AddComponent<Terrain>()->terrainData = d;
        NavMeshBuildSettings settings;
        settings.cellSize = 0.3f;
        settings.tileSize = 64;
        // CollectSources takes no arguments and works from what the scene holds, so the Ground
        // object and its terrain data have to exist before this call.
        auto mesh = NavMeshBuilder::Build(NavMeshBuilder::CollectSources(), settings);
        ASSERT_TRUE(mesh);
        NavMesh::AddNavMeshData(mesh);
    }
    void TearDown() override {
        NavMesh::RemoveAllNavMeshData();
        GameFixture::TearDown();
    }
    // An animal at the middle of the ground, after its first frame.
    SimpleAI* Animal(bool withAnimator, int wanderRange = 40) {
        GameObject* go = GameObject::Create("Deer");
        go->transform()->SetPosition({40, 0, 40});
        go->AddComponent<NavMeshAgent>();
        if (withAnimator) {
            auto c = std::make_shared<AnimatorController>();
            c->AddParameter("Move", AnimatorParameterType::Bool);
            c->AddParameter("Idle", AnimatorParameterType::Bool);
            go->AddComponent<Animator>()->SetController(c);
        }
        auto* ai = go->AddComponent<SimpleAI>();
        // The range is set before the first frame runs, because that frame is when the behaviour
        // does its setup. The agent and the optional animator are added earlier for the same
        // reason.
        ai->wanderRange = wanderRange;
        Frames(1);
        return ai;
    }
};

TEST_F(SimpleAITest, TheFirstFrameSetsUpTheAgentAndTheWanderInterval) {
    SimpleAI* ai = Animal(true);
    auto* agent = ai->GetComponent<NavMeshAgent>();
    EXPECT_GE(ai->wanderCheck(), 8);
    EXPECT_LT(ai->wanderCheck(), 16);
    EXPECT_EQ(agent->acceleration, 50.0f);
    EXPECT_EQ(agent->angularSpeed, 1000.0f);
    EXPECT_EQ(agent->stoppingDistance, 2.0f);
    // The height is compared with the transform instead of a fixed number, since the agent may
    // stand slightly off the ground plane; x and z must stay exactly at 40.
    EXPECT_EQ(ai->startPoint(), ai->transform()->position()); // where the agent stood on the mesh
    EXPECT_EQ(ai->startPoint().x, 40.0f);
    EXPECT_EQ(ai->startPoint().z, 40.0f);
    EXPECT_TRUE(ai->UseAnimations);
}

TEST_F(SimpleAITest, DestinationsFillTheSquareAroundTheStartPointPlusTwo) {
    struct Case {
        int wanderRange;
        // The reach is half the wander range plus two: 40 gives 20 + 2 = 22, 10 gives 5 + 2 = 7,
        // and 0 still leaves 2. The widest square spans 18 to 62 on both axes, well inside the
        // ground, so every destination can be accepted by the agent.
        float reach;
    } cases[] = {{0, 2.0f}, {40, 22.0f}, {10, 7.0f}};
    for (Case c : cases) {
        SimpleAI* ai = Animal(false, c.wanderRange);
        auto* agent = ai->GetComponent<NavMeshAgent>();
        ASSERT_TRUE(agent->isOnNavMesh());
        const Vector3 start = ai->startPoint();
        float widest = 0.0f;
        // With evenly spread draws, 300 tries make it practically impossible that none lands in
        // the outer tenth of the square, so the check on the widest offset does not fail by
        // chance.
        for (int i = 0; i < 300; ++i) {
            ai->Wander();
            Vector3 d = ai->currentDestination() - start;
            EXPECT_EQ(d.y, 0.0f);
            EXPECT_LE(std::fabs(d.x), c.reach) << c.wanderRange;
            EXPECT_LE(std::fabs(d.z), c.reach) << c.wanderRange;
            widest = std::max({widest, std::fabs(d.x), std::fabs(d.z)});
            EXPECT_EQ(agent->destination(), ai->currentDestination()) << "given to the agent";
        }
        EXPECT_GT(widest, c.reach * 0.9f) << c.wanderRange << ": the whole square is used";
        Destroy(ai->gameObject());
    }
}

TEST_F(SimpleAITest, WhileThePathIsInvalidNoNewDestinationReachesTheAgent) {
    SimpleAI* ai = Animal(true);
    auto* agent = ai->GetComponent<NavMeshAgent>();
    // The ground ends at z = 80, so this point is far off the mesh. SetDestination returns false,
    // yet the agent keeps the point as its destination, which lets the later checks notice any
    // overwrite.
    const Vector3 off(40, 0, 500);
    ASSERT_FALSE(agent->SetDestination(off));
    ASSERT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    const Vector3 standing = agent->transform()->position();
    ai->Wander();
    EXPECT_NE(ai->currentDestination(), off) << "a destination is still chosen";
    // This is 20 s at 60 frames a second, well past the periodic call that comes 1 s after the
    // first frame.
    Frames(60 * 20); // through the periodic calls too
    EXPECT_EQ(agent->destination(), off);
    EXPECT_EQ(agent->transform()->position(), standing);
}

TEST_F(SimpleAITest, WithoutAnAnimatorItStillWandersOnItsOwnSchedule) {
    SimpleAI* ai = Animal(false);
    auto* agent = ai->GetComponent<NavMeshAgent>();
    EXPECT_FALSE(ai->UseAnimations);
    // No path may exist yet, or the check after the wait would not prove that the scheduled call
    // made it. The 65 frames are about 1.08 s, a few frames beyond the one second mark.
    EXPECT_FALSE(agent->hasPath());
    Frames(65); // the first periodic Wander comes 1 s after the first frame
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->destination(), ai->currentDestination());
    ai->UpdateAnimations(); // nothing to drive, and no fault
}

TEST_F(SimpleAITest, TheFlagsSwitchAtTheStoppingDistanceAndRestWhileInactive) {
    SimpleAI* ai = Animal(true);
    auto* agent = ai->GetComponent<NavMeshAgent>();
    auto* animator = ai->GetComponent<Animator>();
    auto flags = [&] { return std::pair(animator->GetBool("Move"), animator->GetBool("Idle")); };

    ai->UpdateAnimations(); // no path: nothing left to go
    EXPECT_EQ(flags(), std::pair(false, true));

    ASSERT_TRUE(agent->SetDestination({40, 0, 60}));
    // The target is 20 units away along z. No frame runs between this reading and the next two
    // updates, so the agent cannot move and the distance stays the same for both comparisons.
    const float left = agent->remainingDistance();
    ASSERT_GT(left, 10.0f);
    // The nearest float below the distance makes the agent barely too far away. Together with the
    // equal case this pins the comparison as strict: Move needs a distance greater than the
    // stopping distance.
    ai->StoppingDistance = std::nextafter(left, 0.0f);
    ai->UpdateAnimations();
    EXPECT_EQ(flags(), std::pair(true, false)) << "just beyond the stopping distance";
    ai->StoppingDistance = left;
    ai->UpdateAnimations();
    EXPECT_EQ(flags(), std::pair(false, true)) << "exactly at the stopping distance";

    ai->StoppingDistance = 2.0f;
    ai->UpdateAnimations();
    // The flags must say moving before the object is switched off. Had they said idle, an update
    // that wrongly ran while inactive would leave the same values and go unnoticed.
    ASSERT_EQ(flags(), std::pair(true, false));
    ai->gameObject()->SetActive(false); // the agent drops its path, so it would read as idle
    ai->UpdateAnimations();
    EXPECT_EQ(flags(), std::pair(true, false)) << "an inactive animal keeps its flags";
}

} // namespace
