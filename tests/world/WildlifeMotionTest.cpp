// Birds and fish of the population on their own: a hawk keeps its height band over the ground while
// it circles, swoops and lands now and then and stays near home; a fish swims about a basin without
// ever leaving its water, and darts off from the predator.
#include "engine/core/Tags.h"
#include "engine/runtime/Objects.h"
#include "engine/terrain/Terrain.h"
#include "tests/GameFixture.h"
#include "world/FishSwim.h"
#include "world/HawkFlight.h"
#include "world/Placement.h"

#include <cmath>
#include <set>

using namespace engine;
using Quorl::Example::FishSwim;
using Quorl::Example::HawkFlight;
using Quorl::Utility::Placement;
using Quorl::Utility::PlacementReceiver;

namespace {

class WildlifeMotionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->RegisterScene({"Empty", -1, nullptr, [](Scene&, std::any&) {}});
        engine->LoadSceneNow("Empty");
    }
    // An 80 x 80 ground, 10 high at its rim, falling to 0 in a round basin of radius 30 at its middle.
    void Basin() {
        auto d = std::make_shared<TerrainData>();
        d->SetHeightmapResolution(33);
        d->SetSize(Vector3(80, 10, 80));
        std::vector<float> h(33 * 33);
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x) {
                const float r = std::hypot(float(x) * 2.5f - 40.0f, float(z) * 2.5f - 40.0f);
                h[size_t(z * 33 + x)] = std::clamp((r - 10.0f) / 20.0f, 0.0f, 1.0f);
            }
        d->SetHeights(h);
        GameObject::Create("Ground")->AddComponent<Terrain>()->terrainData = d;
    }
    static float Ground(const Vector3& p) { return Terrain::activeTerrain()->SampleHeight(p); }
};

TEST_F(WildlifeMotionTest, AHawkCirclesInItsBandSwoopsLandsAndStaysNearHome) {
    Basin();
    GameObject* go = GameObject::Create("Hawk");
    go->transform()->SetPosition({40, 20, 40});
    auto* hawk = go->AddComponent<HawkFlight>();
    hawk->decideMin = 2.0f;
    hawk->decideMax = 3.0f;
    hawk->swoopChance = 0.4f;
    hawk->landChance = 0.3f;
    hawk->perchMin = hawk->perchMax = 1.0f;
    Frames(1);
    std::set<HawkFlight::Phase> seen;
    float path = 0.0f, farthest = 0.0f;
    Vector3 last = go->transform()->position();
    for (int frame = 0; frame < 60 * 90; ++frame) {
        Frames(1);
        const Vector3 at = go->transform()->position();
        seen.insert(hawk->phase());
        path += glm::distance(at, last);
        last = at;
        farthest = std::max(farthest, glm::length(glm::vec2(at.x - 40.0f, at.z - 40.0f)));
        EXPECT_GE(at.y, Ground(at) - 1e-3f) << "frame " << frame;
        if (hawk->phase() == HawkFlight::Phase::Circle) {
            ASSERT_GE(hawk->HeightAboveGround(), hawk->minHeight - 1e-3f) << "frame " << frame;
            ASSERT_LE(hawk->HeightAboveGround(), hawk->maxHeight + 1e-3f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(seen.count(HawkFlight::Phase::Circle));
    EXPECT_TRUE(seen.count(HawkFlight::Phase::Swoop));
    EXPECT_TRUE(seen.count(HawkFlight::Phase::Perch));
    EXPECT_GT(path, 300.0f) << "it flies, at about its speed";
    // Its circle drifts within its roam of home; a swoop or a landing reaches a little beyond.
    EXPECT_LE(farthest, hawk->roam + hawk->circleRadius + 14.0f);
}

TEST_F(WildlifeMotionTest, AFishSwimsAboutItsWaterAndNeverLeavesIt) {
    Basin();
    GameObject* water = GameObject::Create("Water");
    Tags::Add("Water");
    water->SetTag("Water");
    water->transform()->SetPosition({40, 4, 40});
    GameObject* go = GameObject::Create("Pike");
    go->transform()->SetPosition({40, 1, 40});
    auto* fish = go->AddComponent<FishSwim>();
    fish->roam = 14.0f;
    Frames(1);
    EXPECT_EQ(fish->surface(), 4.0f);
    float path = 0.0f, farthest = 0.0f;
    Vector3 last = go->transform()->position();
    auto swim = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            const Vector3 at = go->transform()->position();
            ASSERT_TRUE(fish->InWater(at))
                << "frame " << frame << " at " << at.x << " " << at.y << " " << at.z;
            path += glm::distance(at, last);
            last = at;
            farthest = std::max(farthest, glm::length(glm::vec2(at.x - 40.0f, at.z - 40.0f)));
        }
    };
    swim(60 * 60);
    EXPECT_GT(path, 20.0f);
    EXPECT_LE(farthest, fish->roam + 0.01f);
    // The predator wades in beside it: it darts away, still in the water.
    GameObject* wolf = GameObject::Create("Wolf");
    wolf->SetTag("Player");
    const Vector3 at = go->transform()->position();
    wolf->transform()->SetPosition(at + Vector3(2, 0, 0));
    swim(60);
    EXPECT_GT(glm::distance(go->transform()->position(), wolf->transform()->position()), 3.0f);

    // A member of a shoal scattered up the dry shore starts in the water toward its shoal's centre.
    GameObject* stray = GameObject::Create("Pike");
    auto* strayFish = stray->AddComponent<FishSwim>();
    const Vector3 shore(65, Ground({65, 0, 40}) + 1.0f, 40);
    ASSERT_GT(shore.y, 5.0f) << "above the water";
    stray->transform()->SetPosition(shore);
    PlacementReceiver::Notify(stray, Placement{shore, {40, 1, 40}, stray, 5});
    EXPECT_TRUE(strayFish->InWater(stray->transform()->position()));
    EXPECT_GT(stray->transform()->position().x, 50.0f) << "at the nearest water, not the centre";
}

} // namespace
