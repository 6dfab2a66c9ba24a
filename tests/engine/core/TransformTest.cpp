// Transform placement through parents, re-parenting, child lookup, Euler angles and LookAt.
#include "engine/core/Mathf.h"

#include "tests/engine/EngineFixture.h"

#include <glm/gtx/string_cast.hpp>

namespace engine::test {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    // Measures the distance between the two points, so eps limits the combined error and not each
    // axis by itself.
    if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}
// Same rotation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float eps = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // and the absolute value makes q and -q equal. The cosine is flat near 1, so an eps of 1e-4
    // accepts a difference of about 1.6 degrees.
    if (1.0f - std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(a) << " vs " << glm::to_string(b);
}

class EngineTransform : public EngineTest {
protected:
    // A parent at (10, 0, 0), turned 90 degrees about Y and scaled by 2.
    Transform* MakeParent() {
        // Each call makes a new parent. It is a root, so its local scale is also its world scale.
        Transform* p = GameObject::Create("Parent")->transform();
        p->SetPosition({10, 0, 0});
        p->SetEulerAngles({0, 90, 0});
        p->SetLocalScale(Vector3(2.0f));
        return p;
    }
};

TEST_F(EngineTransform, WorldPlacementGoesThroughARotatedScaledParent) {
    Transform* parent = MakeParent();
    Transform* child = GameObject::Create("Child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalEulerAngles({0, 45, 0});

    // +X turned 90 degrees about Y points along -Z; scale doubles it.
    EXPECT_TRUE(Near(child->position(), {10, 0, -2}));
    // Both turns are about Y, so they simply add up: 90 from the parent and 45 from the child.
    EXPECT_TRUE(SameRotation(child->rotation(), Mathf::Euler({0, 135, 0})));
    EXPECT_TRUE(Near(child->lossyScale(), Vector3(2.0f)));
    EXPECT_TRUE(Near(child->forward(), Mathf::Euler({0, 135, 0}) * Vector3(0, 0, 1)));

    child->SetPosition({10, 4, 0});
    // The offset from the parent is (0, 4, 0). A turn about Y leaves it alone, and dividing by the
    // scale of 2 gives (0, 2, 0).
    EXPECT_TRUE(Near(child->localPosition(), {0, 2, 0}));
    child->SetRotation(Mathf::Euler({0, 90, 0}));
    // The child now has the parent's world rotation, so its local one is the identity, written
    // with w first.
    EXPECT_TRUE(SameRotation(child->localRotation(), Quaternion(1, 0, 0, 0)));

    const Vector3 p{3, -1, 7};
    EXPECT_TRUE(Near(parent->InverseTransformPoint(parent->TransformPoint(p)), p));
    EXPECT_TRUE(Near(parent->TransformPoint({1, 0, 0}), {10, 0, -2}));
}

TEST_F(EngineTransform, SetParentKeepsWorldOrLocalPlacement) {
    for (bool worldStays : {true, false}) {
        SCOPED_TRACE(worldStays);
        Transform* parent = MakeParent();
        Transform* t = GameObject::Create("T")->transform();
        t->SetPosition({1, 2, 3});
        t->SetEulerAngles({0, 30, 0});
        const Vector3 worldPos = t->position();
        const Quaternion worldRot = t->rotation();

        t->SetParent(parent, worldStays);
        EXPECT_EQ(t->parent(), parent);
        EXPECT_EQ(parent->childCount(), 1);
        if (worldStays) {
            EXPECT_TRUE(Near(t->position(), worldPos));
            EXPECT_TRUE(SameRotation(t->rotation(), worldRot));
            // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become
            // 0.5.
            EXPECT_TRUE(Near(t->lossyScale(), Vector3(1.0f)));
        } else {
            EXPECT_TRUE(Near(t->localPosition(), worldPos));
            EXPECT_TRUE(SameRotation(t->localRotation(), worldRot));
            // The old world numbers are now read in the parent's space: (1, 2, 3) doubles to (2,
            // 4, 6), turns to (6, 4, -2) and moves to (16, 4, -2).
            EXPECT_TRUE(Near(t->position(), parent->TransformPoint(worldPos)));
        }
        // Both rounds leave the parent with the world placement kept, so the object stays wherever
        // the first SetParent put it.
        t->SetParent(nullptr, true);
        EXPECT_EQ(t->parent(), nullptr);
        EXPECT_EQ(parent->childCount(), 0);
        EXPECT_TRUE(Near(t->position(), worldStays ? worldPos : parent->TransformPoint(worldPos)));
    }
}

TEST_F(EngineTransform, ParentingUnderADescendantIsRefused) {
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B", a)->transform();
    // B is already a child of A, so accepting this would close a loop in the hierarchy. Both links
    // must be left as they were.
    a->SetParent(b);
    EXPECT_TRUE(Logged("error", "descendant"));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(EngineTransform, ChildrenByIndexRootAndPath) {
    Transform* canvas = GameObject::Create("Canvas")->transform();
    Transform* panel = GameObject::Create("TopPanel", canvas)->transform();
    Transform* other = GameObject::Create("Other", canvas)->transform();
    Transform* button = GameObject::Create("btnStore", panel)->transform();

    EXPECT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(canvas->GetChild(0), panel);
    EXPECT_EQ(canvas->GetChild(1), other);
    EXPECT_EQ(button->root(), canvas);
    EXPECT_EQ(canvas->root(), canvas);
    EXPECT_EQ(button->Path(), "Canvas/TopPanel/btnStore");

    EXPECT_EQ(canvas->Find("TopPanel/btnStore"), button);
    EXPECT_EQ(canvas->Find("Other"), other);
    EXPECT_EQ(panel->Find("btnStore"), button);
    // Find follows a path from this transform and does not search deeper levels: btnStore is a
    // grandchild, so its bare name fails. A trailing slash, an empty path and a wrong branch give
    // null too.
    for (const char* missing : {"btnStore", "TopPanel/nothing", "TopPanel/", "", "Other/btnStore"})
        EXPECT_EQ(canvas->Find(missing), nullptr) << missing;

    EXPECT_EQ(canvas->GetChild(2), nullptr);
    EXPECT_EQ(canvas->GetChild(-1), nullptr);
    // The two errors come from the two indices out of range, so the failed Find calls above logged
    // none.
    EXPECT_EQ(LoggedCount("error"), 2u);
}

TEST_F(EngineTransform, ChildrenKeepTheirOrderThroughDestroysAndSiblingMoves) {
    Transform* parent = GameObject::Create("P")->transform();
    // Keeps creation numbers as indices, whatever the sibling order becomes. Entries of destroyed
    // children dangle after the frame, so only those still alive may be used.
    std::vector<Transform*> c;
    for (int i = 0; i < 6; ++i)
        c.push_back(GameObject::Create("C" + std::to_string(i), parent)->transform());
    auto names = [&] {
        std::string out;
        for (int i = 0; i < parent->childCount(); ++i)
            out += parent->GetChild(i)->gameObject()->name + " ";
        return out;
    };
    Destroy(c[1]->gameObject());
    Destroy(c[3]->gameObject());
    Frames(1);
    EXPECT_EQ(names(), "C0 C2 C4 C5 ");
    // C4 was fourth among the later siblings but now follows C0 and C2, so its index has to be
    // worked out anew after the removals.
    EXPECT_EQ(c[4]->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->Find("C5"), c[5]);
    c[5]->SetAsFirstSibling();
    EXPECT_EQ(names(), "C5 C0 C2 C4 ");
    // Moving C5 to the front shifts the others back by one, taking C2 from index 1 to 2.
    EXPECT_EQ(c[2]->GetSiblingIndex(), 2);
    Destroy(c[4]->gameObject());
    Destroy(c[0]->gameObject());
    Frames(1);
    GameObject::Create("N", parent);
    EXPECT_EQ(names(), "C5 C2 N ");
    c[2]->SetParent(nullptr);
    EXPECT_EQ(names(), "C5 N ");
    // The children are released and not destroyed, so C5 can still be asked for its parent.
    parent->DetachChildren();
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(c[5]->parent(), nullptr);
}

TEST_F(EngineTransform, EulerAnglesRoundTrip) {
    // Angles within the canonical range come back unchanged (in [0, 360)).
    const Vector3 canonical[] = {{0, 0, 0},   {30, 0, 0},  {0, 45, 0},     {0, 0, 60},    {10, 20, 30},
                                 {-30, 0, 0}, {0, -90, 0}, {80, 170, 260}, {-89, 359, 1}, {45, 180, 90}};
    for (const Vector3& e : canonical) {
        SCOPED_TRACE(glm::to_string(e));
        const Vector3 back = Mathf::ToEuler(Mathf::Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            // Compares around the circle: a pitch of -30 comes back as 330, and the difference
            // must still count as zero.
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 1e-3f);
        }
    }
    // Anything else (pitch past 90, gimbal lock) at least names the same rotation.
    const Vector3 other[] = {{90, 30, 0}, {-90, 10, 20}, {120, 10, 20}, {200, 300, 400}};
    for (const Vector3& e : other)
        EXPECT_TRUE(SameRotation(Mathf::Euler(Mathf::ToEuler(Mathf::Euler(e))), Mathf::Euler(e), 1e-3f))
            << glm::to_string(e);

    // Order is Z, then X, then Y: yaw applied last, in world space.
    EXPECT_TRUE(Near(Mathf::Euler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(Near(Mathf::Euler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0}));
    // This case tells the orders apart. Pitch first sends +Z to -Y, which yaw leaves alone; yaw
    // first would give +X, which pitch leaves alone.
    EXPECT_TRUE(Near(Mathf::Euler({90, 90, 0}) * Vector3(0, 0, 1), {0, -1, 0}));
    // Roll takes +Y to -X, and yaw then takes that to +Z.
    EXPECT_TRUE(Near(Mathf::Euler({0, 90, 90}) * Vector3(0, 1, 0), {0, 0, 1}));

    Transform* t = GameObject::Create("T")->transform();
    t->SetEulerAngles({10, 20, 30});
    EXPECT_TRUE(Near(t->eulerAngles(), {10, 20, 30}, 1e-3f));
}

TEST_F(EngineTransform, LookAtTurnsForwardTowardsTheTarget) {
    Transform* t = GameObject::Create("Eye")->transform();
    t->SetPosition({1, 2, 3});
    // Seen from (1, 2, 3), the last two targets lie straight up and straight down, where forward
    // is parallel to the world's up axis.
    const Vector3 targets[] = {{1, 2, 10}, {1, 2, -10}, {5, 2, 3}, {-4, 7, 0}, {1, 9, 3}, {1, -9, 3}};
    for (const Vector3& target : targets) {
        SCOPED_TRACE(glm::to_string(target));
        t->LookAt(target);
        EXPECT_TRUE(Near(t->forward(), glm::normalize(target - t->position())));
        EXPECT_NEAR(glm::dot(t->right(), t->forward()), 0.0f, 1e-4f);
        // Right stays horizontal, and up points upwards unless looking straight up or down.
        EXPECT_NEAR(t->right().y, 0.0f, 1e-4f);
        // When forward is vertical, up is horizontal and its y is about zero, so the check would
        // not make sense there.
        if (std::fabs(t->forward().y) < 0.99f) {
            EXPECT_GT(t->up().y, 0.0f);
        }
    }
    // Looking along +Z from the origin of a child of a turned parent still faces the world target.
    Transform* parent = MakeParent();
    // The world position stays (1, 2, 3), so the target lies along +Z. LookAt must allow for the
    // parent's 90 degree turn and set the world rotation, not the local one.
    t->SetParent(parent, true);
    t->LookAt({1, 2, 10});
    EXPECT_TRUE(Near(t->forward(), {0, 0, 1}));
    EXPECT_TRUE(Near(t->up(), {0, 1, 0}));
}

} // namespace
} // namespace engine::test
