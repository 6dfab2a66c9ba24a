// Simulation: bodies under gravity and forces, contacts each step, triggers, ignored pairs.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::test {
namespace {

using PhysicsWorldTest = PhysicsTest;

// Each test builds a scene from boxes and balls, runs a number of fixed steps of 0.02 s, and then
// checks positions, speeds or the counts kept by ContactCounter. Changes made through transforms,
// components or ignore settings are followed by at least one step before their effect is checked.
// Step counts are chosen to leave time for a fall to end, so the position checks look at bodies
// that have come to rest. Boxes without a Rigidbody serve as fixed ground, zones or walls.
TEST_F(PhysicsWorldTest, BodyFallsRestsAndReportsContactEveryStepWhileResting) {
    GameObject* floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    auto* floorCounter = floor->AddComponent<ContactCounter>();
    GameObject* ball = Ball("Ball", Vector3(0, 3, 0), 0.5f);
    auto* ballCounter = ball->AddComponent<ContactCounter>();
    // Three simulated seconds for a drop of 2.5 units, so the ball is at rest well before the end.
    // Its centre then lies one radius above the floor's top at y 0.
    Steps(150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballCounter->collisionEnters, 1);
    EXPECT_EQ(ballCounter->lastOther, "Floor");
    int before = ballCounter->collisionStays;
    Steps(10);
    // One stay for each step, also for a ball that has long stopped moving.
    EXPECT_EQ(ballCounter->collisionStays - before, 10);
    // The floor has no Rigidbody, yet it is told of the contact as often as the ball.
    EXPECT_EQ(floorCounter->collisionStays, ballCounter->collisionStays);
}

TEST_F(PhysicsWorldTest, VelocityChangeIgnoresMassWhileForceAndImpulseDoNot) {
    struct Case {
        ForceMode mode;
        float expectedLight, expectedHeavy; // speed after one step, masses 1 and 4
    };
    // The push is 2 and a step lasts 0.02 s. Acceleration gives 2 * 0.02 = 0.04 for both balls,
    // Impulse gives 2 / 4 = 0.5 for the heavy one, and Force gives 2 * 0.02 / 4 = 0.01 for it.
    const Case cases[] = {
        {ForceMode::VelocityChange, 2.0f, 2.0f},
        {ForceMode::Acceleration, 0.04f, 0.04f},
        {ForceMode::Impulse, 2.0f, 0.5f},
        {ForceMode::Force, 0.04f, 0.01f},
    };
    for (const Case& c : cases) {
        GameObject* light = Ball("Light", Vector3(0, 10, 0), 0.5f, 1.0f);
        GameObject* heavy = Ball("Heavy", Vector3(5, 10, 0), 0.5f, 4.0f);
        for (GameObject* go : {light, heavy}) {
            auto* rb = go->GetComponent<Rigidbody>();
            rb->useGravity = false;
            rb->AddForce(Vector3(2, 0, 0), c.mode);
        }
        Steps(1);
        EXPECT_NEAR(light->GetComponent<Rigidbody>()->velocity().x, c.expectedLight, 1e-4f) << int(c.mode);
        EXPECT_NEAR(heavy->GetComponent<Rigidbody>()->velocity().x, c.expectedHeavy, 1e-4f) << int(c.mode);
        Destroy(light);
        Destroy(heavy);
        // Lets the old pair leave the world before the next case creates new balls at the same
        // places.
        Steps(1);
    }
}

// A body whose Rigidbody goes stops where it is: its collider stays as a plain one, and other
// bodies still land on it.
TEST_F(PhysicsWorldTest, ARemovedRigidbodyLeavesItsColliderStandingInTheWorld) {
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i)
        balls.push_back(Ball("Ball", Vector3(float(i) * 3.0f, 10, 0), 0.5f));
    Steps(10);
    // Taken while the balls are still falling, so any motion left after the Rigidbody goes would
    // show as a difference.
    const float heldAt = balls[0]->transform()->position().y;
    for (GameObject* b : balls)
        Destroy(b->GetComponent<Rigidbody>());
    Steps(30);
    EXPECT_NEAR(balls[0]->transform()->position().y, heldAt, 0.05f) << "it no longer falls";
    GameObject* dropped = Ball("Dropped", Vector3(0, heldAt + 3.0f, 0), 0.5f);
    Steps(120);
    // Two radii of 0.5 separate the centres when one ball rests on top of the other.
    EXPECT_NEAR(dropped->transform()->position().y, heldAt + 1.0f, 0.1f) << "it lands on the old body";
}

TEST_F(PhysicsWorldTest, FrozenRotationAndGravityOffHoldTheBody) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* crate = Box("Crate", Vector3(0, 0.6f, 0), Vector3(1));
    crate->transform()->SetEulerAngles(Vector3(0, 0, 20)); // lands on an edge, would tip over
    // Box adds only a collider, so without this the crate would be static and the test would prove
    // nothing about frozen rotation.
    auto* rb = crate->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    GameObject* floating = Ball("Floating", Vector3(5, 5, 0), 0.5f);
    floating->GetComponent<Rigidbody>()->useGravity = false;
    Steps(100);
    EXPECT_NEAR(crate->transform()->eulerAngles().z, 20.0f, 0.01f);
    EXPECT_NEAR(floating->transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, TriggerReportsOneEntryPerVisitAndTheExit) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2));
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneCounter = zone->AddComponent<ContactCounter>();
    GameObject* visitor = Ball("Visitor", Vector3(-5, 0, 0), 0.5f);
    auto* rb = visitor->GetComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the visitor away and it is only where moveTo puts it.
    rb->isKinematic = true;
    auto* visitorCounter = visitor->AddComponent<ContactCounter>();

    auto moveTo = [&](float x, int steps) {
        visitor->transform()->SetPosition(Vector3(x, 0, 0));
        Steps(steps);
    };
    moveTo(0, 5); // inside for five steps
    EXPECT_EQ(zoneCounter->enters, 1);
    EXPECT_EQ(visitorCounter->enters, 1);
    EXPECT_EQ(zoneCounter->enteredBy, std::vector<std::string>{"Visitor"});
    // The first of the five steps reports the entry and the other four report a stay.
    EXPECT_EQ(zoneCounter->stays, 4);
    moveTo(-5, 3);
    EXPECT_EQ(zoneCounter->exits, 1);
    EXPECT_EQ(visitorCounter->exits, 1);
    // Still overlaps the zone, which spans -1 to 1, and counts as a new visit because the exit
    // came in between.
    moveTo(0.5f, 2);
    EXPECT_EQ(zoneCounter->enters, 2);
    EXPECT_EQ(zoneCounter->collisionStays, 0); // triggers never report contacts
    // A visitor switched off while inside leaves.
    visitor->SetActive(false);
    // The exit is delivered by the step, not by SetActive itself.
    Steps(1);
    EXPECT_EQ(zoneCounter->exits, 2);
}

TEST_F(PhysicsWorldTest, StaticCollidersDoNotTriggerEachOther) {
    GameObject* zone = Box("Zone", Vector3(0, 0, 0), Vector3(2));
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* counter = zone->AddComponent<ContactCounter>();
    // Spans x from 0 to 1 and so overlaps the zone, but neither object has a Rigidbody.
    Box("Rock", Vector3(0.5f, 0, 0), Vector3(1));
    Steps(3);
    EXPECT_EQ(counter->enters, 0);
}

TEST_F(PhysicsWorldTest, IgnoredPairsPassThroughAndStopReporting) {
    GameObject* floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    // Placed with its lowest point on the floor's top, so contact begins at once.
    GameObject* ball = Ball("Ball", Vector3(0, 0.5f, 0), 0.5f);
    auto* counter = ball->AddComponent<ContactCounter>();
    Steps(5);
    EXPECT_GT(counter->collisionStays, 0);
    auto* a = floor->GetComponent<Collider>();
    auto* b = ball->GetComponent<Collider>();
    Physics::IgnoreCollision(a, b);
    // Asked with the arguments swapped: the ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(b, a));
    int stays = counter->collisionStays;
    Steps(30);
    EXPECT_EQ(counter->collisionStays, stays);
    // At a gravity of 9.81, 30 steps of free fall cover about 1.8 units, from 0.5 to about -1.3.
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    // Restored, the pair collides again: put back above the floor, the ball lands and rests on it.
    Physics::IgnoreCollision(a, b, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
    ball->transform()->SetPosition(Vector3(0, 2, 0));
    // Clears the speed gathered while falling through, so the new drop starts from rest.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    stays = counter->collisionStays;
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "the ball fell through the floor";
    EXPECT_GT(counter->collisionStays, stays);
    EXPECT_EQ(counter->lastOther, "Floor");
}

// Colliders that did not change are left as Bullet has them; whatever moves them, directly or
// through a parent, or switches them off and on, is seen by the next query.
TEST_F(PhysicsWorldTest, AStepSyncsOnlyTheCollidersThatChanged) {
    // Fifty parented colliders that never move; if a step synced them all, the counts below would
    // show it.
    GameObject* rocks = GameObject::Create("Rocks");
    for (int i = 0; i < 50; ++i)
        Box("Rock" + std::to_string(i), Vector3(float(i) * 3.0f, 0.5f, 40), Vector3(1))
            ->transform()
            ->SetParent(rocks->transform());
    GameObject* wall = Box("Wall", Vector3(0, 1, 10), Vector3(4, 2, 0.5f));
    GameObject* holder = GameObject::Create("Holder");
    GameObject* post = Box("Post", Vector3(20, 1, 0), Vector3(0.5f, 2, 0.5f));
    post->transform()->SetParent(holder->transform());
    Steps(3);
    PhysicsWorld& world = PhysicsWorld::Get();
    // The count covers the latest step alone, so the sync of the newly created colliders is no
    // longer in it.
    EXPECT_EQ(world.lastFullSyncs(), 0) << "nothing moved";

    // Gives the name of the nearest object hit, or "-" for none.
    auto hits = [](Vector3 from, Vector3 dir) {
        RaycastHit hit;
        return Physics::Raycast(from, dir, &hit, 100.0f) ? hit.collider->gameObject()->name
                                                         : std::string("-");
    };
    wall->transform()->SetPosition(Vector3(0, 1, 5));
    Steps(1);
    EXPECT_EQ(world.lastFullSyncs(), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), &hit, 100.0f));
    // The wall's centre is at z 5 and it is 0.5 thick, so its near face is at 4.75.
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);

    EXPECT_EQ(hits(Vector3(20, 1, -5), Vector3(0, 0, 1)), "Post");
    // The post keeps its local x of 20, so moving the holder by 20 puts it at world x 40.
    holder->transform()->SetPosition(Vector3(20, 0, 0)); // the post goes with its parent
    Steps(1);
    EXPECT_EQ(hits(Vector3(20, 1, -5), Vector3(0, 0, 1)), "-") << "the post is gone from x 20";
    EXPECT_EQ(hits(Vector3(40, 1, -5), Vector3(0, 0, 1)), "Post");

    wall->SetActive(false);
    Steps(1);
    // With the wall off, the same ray travels on to the row of rocks at z 40.
    EXPECT_EQ(hits(Vector3(0, 1, 0), Vector3(0, 0, 1)), "Rock0");
    wall->SetActive(true);
    Steps(1);
    EXPECT_EQ(hits(Vector3(0, 1, 0), Vector3(0, 0, 1)), "Wall");
    wall->GetComponent<BoxCollider>()->size = Vector3(4, 2, 4); // a new shape without a move
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), &hit, 100.0f));
    // Four units thick around z 5, the wall now begins at z 3.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    Steps(2);
    EXPECT_EQ(world.lastFullSyncs(), 0);
}

TEST_F(PhysicsWorldTest, InstantiatedCopiesGetTheirOwnBodies) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject* ball = Ball("Ball", Vector3(0, 2, 0), 0.5f);
    // Switched off before copying, so the original must stay at its height while the copy falls. A
    // body shared by the two would break one of the checks below.
    ball->SetActive(false);
    GameObject* copy = Instantiate(ball, Vector3(3, 2, 0), Quaternion(1, 0, 0, 0));
    copy->SetActive(true);
    Steps(100);
    EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(copy->transform()->position().x, 3.0f, 0.01f);
    EXPECT_NEAR(ball->transform()->position().y, 2.0f, 1e-5f);
}

} // namespace
} // namespace engine::test
