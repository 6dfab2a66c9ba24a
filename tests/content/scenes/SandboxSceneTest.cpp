// The sandbox world as shipped: the player stands on the generated terrain, the animals are on
// the navmesh and wander, the trigger pad notices the player, and the scanner's ray hits the world.
#include "content/Content.h"
#include "content/sandbox/SandboxRayScanner.h"
#include "content/sandbox/SandboxTriggerZone.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/terrain/Terrain.h"
#include "tests/GameFixture.h"

#include <chrono>
#include <thread>

using namespace engine;

namespace {

using SandboxSceneTest = GameFixture;

TEST_F(SandboxSceneTest, PlayerAnimalsTriggerAndScannerWorkOnTheGeneratedWorld) {
    engine->LoadSceneNow(content::kSandboxScene);
    Frames(60 * 5);
    ASSERT_TRUE(NavMesh::data());
    Terrain* terrain = Terrain::activeTerrain();
    ASSERT_TRUE(terrain);
    EXPECT_EQ(terrain->terrainData->size(), Vector3(1000, 120, 1000));

    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_TRUE(player);
    auto* cc = player->GetComponent<CharacterController>();
    EXPECT_TRUE(cc->isGrounded());
    Vector3 p = player->transform()->position();
    EXPECT_NEAR(p.y, terrain->SampleHeight(p), 0.1f);

    auto agents = FindObjectsOfType<NavMeshAgent>();
    ASSERT_GE(agents.size(), 10u);
    int moving = 0;
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh()) << a->gameObject()->name;
        moving += a->hasPath();
    }
    EXPECT_GT(moving, 0);

    auto* pad = FindObjectOfType<content::SandboxTriggerZone>();
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->entries, 0);
    Vector3 at = pad->transform()->position();
    player->transform()->SetPosition(at + Vector3(0, 0.2f, 0));
    Frames(3);
    EXPECT_EQ(pad->entries, 1);
    EXPECT_EQ(pad->inside, 1);

    auto* scanner = FindObjectOfType<content::SandboxRayScanner>();
    ASSERT_TRUE(scanner);
    EXPECT_FALSE(scanner->lastHit.empty());
}

// The generated world is walled at its edges: walking off it stops there instead of falling for
// ever under the terrain.
TEST_F(SandboxSceneTest, TheEdgeOfTheWorldStopsTheWalker) {
    engine->LoadSceneNow(content::kSandboxScene);
    Frames(10);
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_TRUE(player);
    auto* cc = player->GetComponent<CharacterController>();
    Terrain* terrain = Terrain::activeTerrain();
    ASSERT_TRUE(cc && terrain);
    for (Vector3 dir : {Vector3(-1, 0, 0), Vector3(0, 0, 1)}) {
        Vector3 start = player->transform()->position();
        start.x = dir.x < 0 ? 6.0f : start.x;
        start.z = dir.z > 0 ? terrain->terrainData->size().z - 6.0f : start.z;
        start.y = terrain->SampleHeight(start) + 0.5f;
        player->transform()->SetPosition(start);
        Frames(2);
        for (int i = 0; i < 120; ++i) {
            cc->SimpleMove(dir * 8.0f);
            Frames(1);
        }
        const Vector3 p = player->transform()->position();
        EXPECT_GT(p.x, -0.5f);
        EXPECT_LT(p.z, terrain->terrainData->size().z + 0.5f);
        EXPECT_GT(p.y, terrain->SampleHeight(p) - 2.0f) << "fell off the world";
    }
}

TEST_F(SandboxSceneTest, LoadsOnTheWorkerBehindTheProgress) {
    engine->LoadSceneNow(content::kMainMenuScene);
    engine->SetDeterministicLoads(false);
    auto op = SceneManager::LoadSceneAsync(content::kSandboxScene);
    ASSERT_TRUE(op);
    bool sawPartialProgress = false;
    // The game keeps running frames while the terrain is generated and the navmesh baked.
    // Bounded by a generous deadline, not timed: the worker's pace depends on the machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
        float p = op->progress();
        sawPartialProgress |= p > 0.05f && p < 0.85f;
        EXPECT_EQ(SceneManager::GetActiveScene().name(),
                  op->isDone() ? content::kSandboxScene : content::kMainMenuScene);
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(sawPartialProgress);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), content::kSandboxScene);
    EXPECT_TRUE(NavMesh::data());
}

} // namespace
