// Agents on a baked navmesh: reaching a destination around a wall and stopping short of it by the
// stopping distance, refusing targets off the mesh, and heading as near as possible to an island.
#include "engine/nav/NavMeshAgent.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshOverlay.h"
#include "engine/physics/BoxCollider.h"
#include "engine/terrain/Terrain.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Bakes a small world for each test and sends agents across it. SetUp lays two separate terrains
// and a wall, collects them as sources, bakes one navmesh and registers it, in that order, because
// the bake covers only what exists when the sources are collected. A test then creates an agent,
// runs a frame so that it can find its place on the mesh, and only after that sets a destination
// and steps on. The two grounds share a navmesh but nothing joins them, which is what makes a
// partial path possible.
class NavMeshAgentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddGround("Ground", Vector3(0, 0, 0), 60.0f);
        AddGround("Island", Vector3(100, 0, 0), 20.0f);
        // A wall across the ground with a gap at the far end (z from 45 to 60).
        GameObject* wall = GameObject::Create("Wall");
        // The position is the centre of the box, so it covers x 29 to 31, y 0 to 3 and z 0 to 45.
        wall->transform()->SetPosition(Vector3(30, 1.5f, 22.5f));
        wall->AddComponent<BoxCollider>()->size = Vector3(2, 3, 45);
        NavMeshBuildSettings settings;
        settings.cellSize = 0.3f;
        settings.tileSize = 64;
        auto data = NavMeshBuilder::Build(NavMeshBuilder::CollectSources(), settings);
        ASSERT_TRUE(data);
        NavMesh::AddNavMeshData(data);
    }
    void AddGround(const std::string& name, Vector3 origin, float size) {
        auto d = std::make_shared<TerrainData>();
        d->SetHeightmapResolution(9);
        d->SetSize(Vector3(size, 10, size));
        GameObject* go = GameObject::Create(name);
        // The position is the terrain's corner, not its centre: the first ground covers 0 to 60 in
        // x and z, the island 100 to 120 in x.
        go->transform()->SetPosition(origin);
        go->AddComponent<Terrain>()->terrainData = d;
    }
    NavMeshAgent* Agent(Vector3 at, float stopping) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = 6.0f;
        a->acceleration = 20.0f;
        a->stoppingDistance = stopping;
        return a;
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    // Starts 4 above the ground, so the first frame has to bring it down onto the mesh.
    NavMeshAgent* agent = Agent(Vector3(10, 4, 10), 1.5f);
    Frames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.3f); // placed on the mesh
    const Vector3 target(50, 0, 10);
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // By way of the wall's end near (30, 45), each half is about the root of 20² + 35², or 40, so
    // the whole path is near 80.
    EXPECT_GT(agent->remainingDistance(), 60.0f); // the way round the wall, not the 40 straight across
    EXPECT_EQ(agent->destination(), target);

    // Collects the smallest z seen while x is near the wall, and starts huge so that the first
    // sample replaces it.
    float lowestX = 1e9f;
    // The cap of 1800 frames ends the loop if the agent gets stuck, and the checks below then
    // fail.
    for (int i = 0; i < 60 * 30 && agent->remainingDistance() > agent->stoppingDistance; ++i) {
        Frames(1);
        if (agent->transform()->position().x > 28.0f && agent->transform()->position().x < 32.0f)
            lowestX = std::min(lowestX, agent->transform()->position().z);
    }
    EXPECT_GT(lowestX, 44.0f); // it crossed the wall's line only through the gap
    Frames(120);               // and stays stopped
    Vector3 p = agent->transform()->position();
    // Height is left out because the agent's y on the mesh may differ a little from the target's
    // 0.
    float left = glm::length(Vector3(p.x, 0, p.z) - target);
    EXPECT_LE(left, 1.5f + 0.1f);
    // The lower bound shows that it stopped short and did not walk on to the target itself.
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    EXPECT_LE(agent->remainingDistance(), 1.5f);
}

TEST_F(NavMeshAgentTest, TargetsOffTheMeshGiveAnInvalidPathAndTheAgentStays) {
    NavMeshAgent* agent = Agent(Vector3(10, 0, 10), 0.0f);
    Frames(1);
    Vector3 start = agent->transform()->position();
    EXPECT_FALSE(agent->SetDestination(Vector3(10, 0, 300)));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->hasPath());
    Frames(60);
    // Compared exactly, so even a slight drift over the 60 frames fails.
    EXPECT_EQ(agent->transform()->position(), start);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, AnIslandIsReachedOnlyPartly) {
    NavMeshAgent* agent = Agent(Vector3(50, 0, 10), 0.0f);
    Frames(1);
    // Unlike a target off the mesh, one on a separate part of it is accepted, and only the status
    // tells that it cannot be reached.
    ASSERT_TRUE(agent->SetDestination(Vector3(110, 0, 10)));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    Frames(60 * 5);
    // The ground ends at x = 60, and the walkable area stops a little before that because the bake
    // keeps it clear of edges.
    EXPECT_GT(agent->transform()->position().x, 58.0f); // at the edge nearest the island
    EXPECT_LT(agent->transform()->position().x, 60.0f);
}

TEST_F(NavMeshAgentTest, AgentsOffTheMeshStayOffAndSay) {
    NavMeshAgent* agent = Agent(Vector3(10, 40, 10), 0.0f);
    Frames(2);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(Logged("warning", "not close enough to the navmesh"));
    EXPECT_FALSE(agent->SetDestination(Vector3(20, 0, 20)));
    // Warp places the agent at once, with no frame needed, since a height of 1 is close enough to
    // the mesh.
    EXPECT_TRUE(agent->Warp(Vector3(10, 1, 10)));
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, F9ShowsTheNavMeshOverlayFacingUp) {
    auto* overlay = GameObject::Create("Debug")->AddComponent<NavMeshOverlay>();
    Frames(1);
    EXPECT_FALSE(GameObject::Find("NavMesh Overlay"));
    Input::SetKey(KeyCode::F9, true);
    Frames(1);
    // Released without running another frame, so the overlay has seen a single press and is
    // toggled once.
    Input::SetKey(KeyCode::F9, false);
    EXPECT_TRUE(overlay->visible);
    GameObject* shown = GameObject::Find("NavMesh Overlay");
    ASSERT_TRUE(shown);
    Mesh mesh = NavMeshOverlay::BuildMesh(*NavMesh::data(), overlay->lift);
    // An empty mesh would let the loops below pass without checking a vertex.
    ASSERT_GT(mesh.triangleCount(), 0u);
    for (const Vertex& v : mesh.vertices)
        ASSERT_GT(v.normal.y, 0.5f);
    // The wall's footprint is not walkable, so no triangle lies inside it.
    for (const Vertex& v : mesh.vertices)
        ASSERT_FALSE(v.position.x > 29.6f && v.position.x < 30.4f && v.position.z < 44.0f)
            << v.position.x << " " << v.position.y << " " << v.position.z;
}

} // namespace
} // namespace engine::test
