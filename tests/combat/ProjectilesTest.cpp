// Projectile movers and hazards: flight and lifetime, the delayed start, walls (effect, explosion,
// penetration), inherited damage, the damage area's tag rule and the ignored player collision.
#include "combat/BulletChildGetDamageC.h"
#include "combat/BulletSetParentC.h"
#include "combat/BulletShotC.h"
#include "combat/DamageAreaC.h"
#include "combat/DelayBulletMove.h"
#include "combat/IgnorePlayerCollisionC.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Bullet.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

// Flies, parents and collides projectiles in an otherwise empty scene and checks where they are,
// when they vanish and whom they hurt. Each test builds an object, sets its fields before any
// frame runs, then advances time and reads the results. SetUp makes the inactive template spark,
// Projectile hands it to the bullet as its hit effect, and Sparks counts the copies a hit left
// behind. An object that may be destroyed is held in a Ref, which turns false once the object is
// gone, while a raw pointer to it could no longer be used.
class ProjectilesTest : public CombatFixture {
protected:
    // A projectile: a small trigger sphere on a body, with its bullet.
    GameObject* Projectile(Vector3 at) {
        // The sphere is a trigger and gravity is off, so the mover alone decides the path. No
        // mover is added here; each test adds the one it examines and may still change the bullet
        // before the first frame.
        GameObject* go = GameObject::Create("Bolt");
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.3f;
        go->AddComponent<Rigidbody>()->useGravity = false;
        auto* bullet = go->AddComponent<rpg::Bullet>();
        bullet->hitEffect = spark;
        return go;
    }
    // The box is 4 wide, 4 high and 0.5 deep around its centre, so a block at z 10 has its near
    // face at 9.75.
    GameObject* Block(const std::string& name, const std::string& tag, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->size = Vector3(4, 4, 0.5f);
        return go;
    }
    // Counts root objects by name prefix, which takes in copies named like "Spark(Clone)". The
    // template has the same prefix and is left out by pointer, so the count is 0 until something
    // hits.
    int Sparks() const {
        int n = 0;
        for (GameObject* root : engine->activeScene().GetRootGameObjects())
            if (root->name.rfind("Spark", 0) == 0 && root != spark) ++n;
        return n;
    }
    void SetUp() override {
        CombatFixture::SetUp();
        spark = GameObject::Create("Spark");
        spark->SetActive(false);
    }
    GameObject* spark = nullptr;
};

TEST_F(ProjectilesTest, AShotFliesItsSpeedForItsLifetimeThenGoes) {
    GameObject* bolt = Projectile({0, 1, 0});
    // A yaw of 90 degrees turns forward from z to x, so the flight is measured along x. This shows
    // that the shot follows its own rotation and not a world axis.
    bolt->transform()->SetEulerAngles({0, 90, 0});
    bolt->AddComponent<BulletShotC>();
    Ref<GameObject> ref = bolt;
    Seconds(0.5);
    // Ten units in 0.5 s is a speed of 20 units per second; the tolerance of 0.4 is a little more
    // than one frame's travel at 60 frames per second (0.33).
    EXPECT_NEAR(bolt->transform()->position().x, 10.0f, 0.4f);
    EXPECT_TRUE(bolt->GetComponent<Rigidbody>()->isKinematic);
    Seconds(0.45);
    // Stops the test here if the shot went early, since the next line reads through the raw
    // pointer. At 0.95 s it should have covered 19 units.
    ASSERT_TRUE(ref);
    EXPECT_NEAR(bolt->transform()->position().x, 19.0f, 0.4f);
    Seconds(0.1);
    EXPECT_FALSE(ref) << "gone after 1 s, having covered 20 units";
}

// The shot stands for 1 s and flies for 1 s. The checks at 0.95 s and 1.5 s enclose the start, and
// those at 1.95 s and 2.05 s enclose the end.
TEST_F(ProjectilesTest, ADelayedShotStandsThenFliesThenGoes) {
    GameObject* bolt = Projectile({0, 1, 0});
    auto* mover = bolt->AddComponent<DelayBulletMove>();
    Ref<GameObject> ref = bolt;
    Seconds(0.95);
    EXPECT_FALSE(mover->moving());
    EXPECT_EQ(bolt->transform()->position(), Vector3(0, 1, 0));
    Seconds(0.55);
    EXPECT_TRUE(mover->moving());
    // At 1.5 s the shot has flown for half a second, which at 20 units per second is 10 units. The
    // tolerance is wider than for the plain shot because the frame in which the delay ends also
    // shifts the position.
    EXPECT_NEAR(bolt->transform()->position().z, 10.0f, 0.8f);
    Seconds(0.45);
    EXPECT_TRUE(ref);
    Seconds(0.1);
    EXPECT_FALSE(ref) << "gone 2 s after it first ran";
}

TEST_F(ProjectilesTest, WallsEndShotsWithTheirEffectAndOtherTagsDoNot) {
    Block("Crate", "Untagged", {0, 1, 5});
    Block("Wall", "Wall", {0, 1, 10});
    GameObject* bolt = Projectile({0, 1, 0});
    // A lifetime of 3 s rules out expiry as the reason for the shot's end, as the test looks no
    // later than 0.65 s.
    bolt->AddComponent<BulletShotC>()->duration = 3.0f;
    Ref<GameObject> ref = bolt;
    // After 0.35 s the shot is near z 7: beyond the crate, whose far face is at 5.25, and short of
    // the wall at 9.75. After 0.65 s it would be near z 13, so the wall must have stopped it by
    // then.
    Seconds(0.35);
    EXPECT_TRUE(ref) << "an untagged box is passed";
    Seconds(0.3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Sparks(), 1);
}

// The bomb meets the wall's near face at z 5.75 after about 0.3 s. Near is then about 3 units away
// and inside the radius of 6, while Far is about 30 away. Friend is about 2 units away, closer
// than Near, so only its side can explain why it keeps its health.
TEST_F(ProjectilesTest, ABombOnAWallExplodesOnOpposingCharactersInItsRadius) {
    Block("Wall", "Wall", {0, 1, 6});
    auto make = [&](const char* name, const char* tag, Vector3 at) {
        StatusC* s = Character(name, tag);
        s->transform()->SetPosition(at);
        s->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
        return s;
    };
    StatusC* near = make("Near", "Enemy", {3, 1, 5});
    StatusC* far = make("Far", "Enemy", {30, 1, 5});
    StatusC* friendly = make("Friend", "Player", {-2, 1, 5});
    GameObject* bomb = Projectile({0, 1, 0});
    auto* bullet = bomb->GetComponent<rpg::Bullet>();
    // Taken from Near's 100 health, 40 leaves the 60 expected below.
    bullet->totalDamage = 40;
    bullet->bombHitSetting.enable = true;
    bullet->bombHitSetting.bombRadius = 6.0f;
    bomb->AddComponent<BulletShotC>();
    Seconds(0.5);
    EXPECT_EQ(near->health, 60);
    EXPECT_EQ(far->health, 100);
    EXPECT_EQ(friendly->health, 100) << "a player's bomb spares the player's side";
}

TEST_F(ProjectilesTest, AParentedShotStaysWithItsShooterAndPenetratesWallsWhenSet) {
    StatusC* shooter = Character("Shooter", "Player");
    shooter->transform()->SetPosition({0, 0, 7});
    // The same wall contact is run twice, and only penetrate differs: the first shot must outlive
    // it without a spark, the second must end and leave one.
    for (bool penetrate : {true, false}) {
        SCOPED_TRACE(penetrate ? "penetrating" : "stopped");
        GameObject* slash = Projectile({1, 1, 0});
        slash->GetComponent<rpg::Bullet>()->shooter = shooter->gameObject();
        auto* parented = slash->AddComponent<BulletSetParentC>();
        parented->penetrate = penetrate;
        parented->setRotation = true;
        parented->rotationSetTo = {0, 90, 0};
        Ref<GameObject> ref = slash;
        Frames(1);
        EXPECT_EQ(slash->transform()->parent(), shooter->transform());
        // Only z comes from the shooter, who stands at (0, 0, 7). The shot keeps its own x and y
        // of 1, so (1, 1, 0) becomes (1, 1, 7).
        EXPECT_EQ(slash->transform()->position(), Vector3(1, 1, 7)) << "the shooter's depth";
        EXPECT_NEAR(slash->transform()->eulerAngles().y, 90.0f, 1e-3f);
        // The wall is created around the shot's present place, since a parented shot does not fly
        // into anything by itself.
        GameObject* wall = Block("Wall", "Wall", {1, 1, 7});
        Frames(3);
        EXPECT_EQ(bool(ref), penetrate);
        EXPECT_EQ(Sparks(), penetrate ? 0 : 1);
        Destroy(wall);
        // The stopped shot is already gone in the second round, so it is destroyed only while its
        // Ref still holds.
        if (ref) Destroy(ref.get());
        // The bracket in the prefix matches the copies but not the template, which is named just
        // "Spark". A copy left behind would be counted by a later call of Sparks.
        for (GameObject* root : engine->activeScene().GetRootGameObjects())
            if (root->name.rfind("Spark(", 0) == 0) Destroy(root);
        // Gives the destroyed objects a frame to go, so the next round does not meet the old wall.
        Frames(1);
    }
}

// The child has a bullet of its own, whose damage and tag must both be replaced from the master's
// during the first frame. The master's values are therefore set before that frame runs.
TEST_F(ProjectilesTest, AChildShotTakesItsMastersDamageAndTag) {
    GameObject* master = Projectile({0, 0, 0});
    master->GetComponent<rpg::Bullet>()->totalDamage = 77;
    master->GetComponent<rpg::Bullet>()->shooterTag = "Enemy";
    GameObject* child = Projectile({0, 0, 0});
    child->AddComponent<BulletChildGetDamageC>()->master = master;
    Frames(1);
    EXPECT_EQ(child->GetComponent<rpg::Bullet>()->totalDamage, 77);
    EXPECT_EQ(child->GetComponent<rpg::Bullet>()->shooterTag, "Enemy");
}

// The area is a 2 unit cube around the origin, and both characters are placed at its centre. One
// second inside costs the player 30 once, giving 70, and leaving and returning costs another 30,
// giving 40.
TEST_F(ProjectilesTest, ADamageAreaHurtsOnlyThePlayerOncePerEntry) {
    GameObject* area = GameObject::Create("Thorns");
    area->transform()->SetPosition({0, 0, 0});
    auto* box = area->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2);
    area->AddComponent<DamageAreaC>()->damage = 30;
    auto enter = [&](const char* name, const char* tag) {
        StatusC* s = Character(name, tag);
        s->transform()->SetPosition({0, 0, 0});
        s->gameObject()->AddComponent<SphereCollider>()->radius = 0.4f;
        // A kinematic body is not moved by gravity, so the characters stay in the area for the
        // whole second.
        s->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        return s;
    };
    StatusC* player = enter("Player", "Player");
    StatusC* monster = enter("Monster", "Enemy");
    Seconds(1.0);
    EXPECT_EQ(player->health, 70) << "once while it stays inside";
    EXPECT_EQ(monster->health, 100);
    player->transform()->SetPosition({10, 0, 0});
    // The frames between the two moves let physics see the player outside. Moving away and back
    // without a frame between them would be no new entry.
    Frames(3);
    player->transform()->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(player->health, 40) << "a new entry hurts again";
}

TEST_F(ProjectilesTest, TheRegisteredPlayerStopsCollidingWithTheObjectAfterAFifthOfASecond) {
    GameObject* player = GameObject::Create("Player");
    auto* playerBox = player->AddComponent<BoxCollider>();
    GameObject* ghost = GameObject::Create("Ghost");
    auto* ghostBox = ghost->AddComponent<BoxCollider>();
    ghost->AddComponent<IgnorePlayerCollisionC>();
    // The player is registered before any frame runs, so it is known when the component starts.
    // The checks at 0.15 s and 0.25 s enclose the moment at which the pair begins to be ignored.
    GlobalConditionC::mainPlayer = player;
    Seconds(0.15);
    EXPECT_FALSE(Physics::GetIgnoreCollision(playerBox, ghostBox));
    Seconds(0.1);
    EXPECT_TRUE(Physics::GetIgnoreCollision(playerBox, ghostBox));
}

} // namespace
