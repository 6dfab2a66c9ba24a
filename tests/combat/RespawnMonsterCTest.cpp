// The respawner: after its delay, one copy of the creature at a random spawn point offset into the
// positive x and z quarter, named like its template; without a spawn point it warns and only
// removes itself.
#include "combat/RespawnMonsterC.h"
#include "engine/runtime/Objects.h"
#include "tests/combat/HuntedAnimalsFixture.h"

#include <algorithm>

using namespace engine;

namespace {

// Spawns copies of a template wolf through respawners and checks their number, place, name and
// timing. SetUp tags the wolf "AI", Point places the tagged spots a respawner may choose, and
// Respawner sets up the component before its first frame. Copies then finds the result by tag and
// leaves the template out. Time runs at 60 frames per second, so each check is placed a few frames
// before or after the moment it encloses.
class RespawnMonsterCTest : public HuntedAnimalsFixture {
protected:
    void SetUp() override {
        HuntedAnimalsFixture::SetUp();
        wolf = GameObject::Create("Wolf");
        wolf->SetTag("AI");
    }
    // The yaw is in degrees about the vertical axis. The tag is what makes the object a spawn
    // point; its name plays no part in the test for missing points.
    GameObject* Point(Vector3 at, float yaw = 0.0f) {
        GameObject* p = GameObject::Create("Point");
        p->SetTag("SpawnPoint");
        p->transform()->SetPosition(at);
        p->transform()->SetRotation(glm::angleAxis(glm::radians(yaw), Vector3(0, 1, 0)));
        return p;
    }
    RespawnMonsterC* Respawner(float randomPoint, float delay = 3.0f) {
        auto* r = GameObject::Create("Respawner")->AddComponent<RespawnMonsterC>();
        r->enemy = wolf;
        r->randomPoint = randomPoint;
        r->delay = delay;
        return r;
    }
    // The creatures created so far (the template carries the same tag).
    std::vector<GameObject*> Copies() {
        // The search returns the template as well, so it is erased by pointer. An empty result
        // therefore means that nothing was spawned.
        std::vector<GameObject*> all = GameObject::FindGameObjectsWithTag("AI");
        std::erase(all, wolf);
        return all;
    }
    GameObject* wolf = nullptr;
};

// With a delay of 2 s the copy must be missing at 1.9 s and present at 2.1 s. The respawner
// outlives its work by 1 s, so it is still there at 2.1 s and gone at 3.2 s. The yaw of 90 degrees
// shows that rotation is taken over along with position.
TEST_F(RespawnMonsterCTest, WithNoRandomOffsetTheCreatureStandsOnThePointAfterTheDelay) {
    GameObject* point = Point({5, 1, 7}, 90.0f);
    Ref<GameObject> respawner = Respawner(0.0f, 2.0f)->gameObject();
    Seconds(1.9);
    EXPECT_TRUE(Copies().empty());
    Seconds(0.2);
    // The assertion guards the index on the next line, which would read past the end of an empty
    // vector.
    ASSERT_EQ(Copies().size(), 1u);
    GameObject* copy = Copies()[0];
    EXPECT_EQ(copy->name, "Wolf") << "no copy suffix";
    EXPECT_EQ(copy->transform()->position(), point->transform()->position());
    EXPECT_EQ(copy->transform()->rotation(), point->transform()->rotation());
    EXPECT_TRUE(respawner);
    Seconds(1.1);
    EXPECT_FALSE(respawner) << "removed 1 s after creating";
    EXPECT_EQ(Copies().size(), 1u);
}

TEST_F(RespawnMonsterCTest, OffsetsStayInThePositiveQuarterAndEveryPointIsUsed) {
    // The points are 100 apart and offsets reach 10 at most, so x alone tells which point a copy
    // belongs to, with 50 as the dividing line. The second point's height of 2 shows that y is
    // taken from the point unchanged.
    const Vector3 points[] = {{0, 0, 0}, {100, 2, 0}};
    for (Vector3 p : points)
        Point(p);
    // Forty draws make a false failure negligible: with two equally likely points, the chance that
    // one stays unused is 2 in 2 to the power of 40.
    for (int i = 0; i < 40; ++i)
        Respawner(10.0f);
    Seconds(3.1);
    std::vector<GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 40u);
    int used[2] = {0, 0};
    float widest = 0.0f;
    for (GameObject* c : copies) {
        Vector3 at = c->transform()->position();
        int i = at.x >= 50.0f ? 1 : 0;
        ++used[i];
        Vector3 d = at - points[i];
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_GE(d.x, 0.0f);
        EXPECT_LE(d.x, 10.0f);
        EXPECT_GE(d.z, 0.0f);
        EXPECT_LE(d.z, 10.0f);
        // Keeps the largest offset on either axis. Without it, a respawner that ignored
        // randomPoint and always used offset 0 would pass the range checks.
        widest = std::max({widest, d.x, d.z});
    }
    EXPECT_GT(used[0], 0);
    EXPECT_GT(used[1], 0);
    EXPECT_GT(widest, 5.0f) << "the offset reaches across its range";
}

TEST_F(RespawnMonsterCTest, WithoutSpawnPointsItWarnsCreatesNothingAndGoesAfterDelayPlusOne) {
    Point({0, 0, 0})->SetTag("Respawn"); // the wrong tag
    Ref<GameObject> respawner = Respawner(0.0f, 2.0f)->gameObject();
    Frames(1);
    // The warning is expected after the first frame, well before the delay of 2 s ends. The
    // respawner still waits for the delay plus 1 s, so it is there just before 3 s and gone just
    // after.
    EXPECT_TRUE(Warned("no spawn point tagged \"SpawnPoint\""));
    Seconds(2.9);
    EXPECT_TRUE(respawner);
    Seconds(0.2);
    EXPECT_FALSE(respawner);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(RespawnMonsterCTest, ARespawnerRemovedDuringItsDelayCreatesNothing) {
    Point({0, 0, 0});
    RespawnMonsterC* r = Respawner(0.0f, 1.0f);
    // One frame lets the delay begin before the respawner is destroyed. The point has the right
    // tag, so without the removal a copy would appear after 1 s, within the 2 s that follow.
    Frames(1);
    Destroy(r->gameObject());
    Seconds(2.0);
    EXPECT_TRUE(Copies().empty());
}

} // namespace
