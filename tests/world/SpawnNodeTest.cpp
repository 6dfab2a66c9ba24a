// The spawn node: members shown inside the deactivate distance, hidden from it up to the despawn
// distance, left alone beyond; an empty node returns itself to the pool at its next check.
#include "world/SpawnNode.h"
#include "tests/world/PopulationFixture.h"
#include "world/QuorlPool.h"

using namespace engine;
using Quorl::Utility::QuorlPool;
using Quorl::Utility::SpawnNode;

namespace {

class SpawnNodeTest : public PopulationFixture {
protected:
    // A pooled node at the origin holding one member, its holder in the given state.
    SpawnNode* Node(GameObject* player, bool holderActive) {
        GameObject* node = QuorlPool::Spawn(Resources::Load("Quorl Spawn Node"), {}, Quaternion(1, 0, 0, 0));
        auto* sn = node->GetComponent<SpawnNode>();
        GameObject* childrenHolder = node->transform()->GetChild(0)->gameObject();
        member = GameObject::Create("Member", childrenHolder->transform());
        member->SetActive(holderActive);
        childrenHolder->SetActive(holderActive);
        sn->Player = player;
        sn->ChildrenHolder = childrenHolder;
        sn->deactivateDistance = 300;
        sn->despawnDistance = 450;
        sn->UsingObjectPooling = true;
        return sn;
    }
    GameObject* member = nullptr;
};

TEST_F(SpawnNodeTest, TheBandShowsHidesAndLeavesAlone) {
    struct Case {
        float distance;
        bool startActive;
        bool expectActive;
    } cases[] = {{299.9f, false, true}, {300.0f, true, false},  {449.9f, true, false},
                 {450.0f, true, true},  {450.0f, false, false}, {600.0f, true, true}};
    for (const Case& c : cases) {
        GameObject* player = MakePlayer({c.distance, 0, 0});
        SpawnNode* node = Node(player, c.startActive);
        node->CheckNode();
        EXPECT_EQ(node->ChildrenHolder->activeSelf(), c.expectActive) << c.distance;
        EXPECT_EQ(member->activeSelf(), c.expectActive) << c.distance;
        EXPECT_FLOAT_EQ(node->Distance, c.distance);
        EXPECT_EQ(node->CurrentChildren, 1);
    }
}

TEST_F(SpawnNodeTest, AnEmptyNodeReturnsItselfAtItsNextCheckEvenWithThePlayerNear) {
    GameObject* player = MakePlayer({10, 0, 0});
    SpawnNode* node = Node(player, false);
    node->UpdateFrequency = 0.5f;
    node->Initialize();
    Frames(40);
    EXPECT_TRUE(node->ChildrenHolder->activeSelf()); // shown: the player is near
    member->transform()->SetParent(nullptr);
    Frames(31);
    EXPECT_FALSE(node->gameObject()->activeSelf());
    EXPECT_EQ(QuorlPool::PoolOf(Resources::Load("Quorl Spawn Node"))->inactive.size(), 1u);
    // Waiting in the pool it checks nothing more (it is not pushed twice).
    Frames(120);
    EXPECT_EQ(QuorlPool::PoolOf(Resources::Load("Quorl Spawn Node"))->inactive.size(), 1u);
}

} // namespace
