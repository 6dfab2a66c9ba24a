// The object pool: copies named per pool and counted from 1, recycled copies keeping their names,
// destroyed copies skipped, and objects that no pool made destroyed with a log line.
#include "world/QuorlPool.h"
#include "tests/world/PopulationFixture.h"

using namespace engine;
using Quorl::Utility::QuorlPool;

namespace {

// Checks the pool through its static calls on one template. Despawn puts a copy on a stack of
// inactive ones, and Spawn takes from that stack before it makes a new copy. The tests tell a
// recycled copy from a new one by its pointer and by the number in its name.
class QuorlPoolTest : public PopulationFixture {};

TEST_F(QuorlPoolTest, CopiesAreNumberedPerPoolAndRecycledUnderTheirFirstName) {
    GameObject* original = Resources::Load("Test Animal");
    GameObject* a = QuorlPool::Spawn(original, {1, 0, 0}, Quaternion(1, 0, 0, 0));
    GameObject* b = QuorlPool::Spawn(original, {2, 0, 0}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(a->name, "Test Animal (1)");
    EXPECT_EQ(b->name, "Test Animal (2)");
    EXPECT_TRUE(a->activeSelf());

    // A name changed by hand must survive the round trip, which shows that the number is given
    // when a copy is made and not at each spawn.
    a->name = "Renamed";
    QuorlPool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 0)); // keeps its place while it waits

    GameObject* again = QuorlPool::Spawn(original, {5, 0, 5}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->name, "Renamed");
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), Vector3(5, 0, 5));
    // The counter never goes back.
    EXPECT_EQ(QuorlPool::Spawn(original, {}, Quaternion(1, 0, 0, 0))->name, "Test Animal (3)");
}

TEST_F(QuorlPoolTest, DestroyedCopiesWaitingInTheStackAreSkipped) {
    GameObject* original = Resources::Load("Test Animal");
    GameObject* a = QuorlPool::Spawn(original, {}, Quaternion(1, 0, 0, 0));
    GameObject* b = QuorlPool::Spawn(original, {}, Quaternion(1, 0, 0, 0));
    QuorlPool::Despawn(a);
    QuorlPool::Despawn(b);
    // Copy b went back last, so it lies on top of the stack. The next Spawn meets this dead entry
    // first and has to go on to a.
    Destroy(b);
    Frames(1);
    EXPECT_EQ(QuorlPool::Spawn(original, {}, Quaternion(1, 0, 0, 0)), a);
    // The stack is empty now, so a new copy is made. Numbers 1 and 2 are used up even though b is
    // gone.
    EXPECT_EQ(QuorlPool::Spawn(original, {}, Quaternion(1, 0, 0, 0))->name, "Test Animal (3)");
}

TEST_F(QuorlPoolTest, AnObjectNoPoolMadeIsDestroyedWithALogLine) {
    GameObject* stray = GameObject::Create("Stray");
    // The reference turns false once its object is destroyed, so the test need not touch the stray
    // pointer afterwards.
    Ref<GameObject> ref(stray);
    QuorlPool::Despawn(stray);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Logged("info", "Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
}

TEST_F(QuorlPoolTest, PreloadLeavesThatManyInactiveCopiesWaiting) {
    GameObject* original = Resources::Load("Test Animal");
    QuorlPool::Preload(original, 3);
    QuorlPool::PoolOther* pool = QuorlPool::PoolOf(original);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->inactive.size(), 3u);
    for (auto& copy : pool->inactive)
        EXPECT_FALSE(copy->activeSelf());
    // The three preloaded copies took the numbers 1 to 3.
    EXPECT_EQ(pool->nextId, 4);
}

} // namespace
