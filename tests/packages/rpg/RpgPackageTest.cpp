// The action-RPG package on real statuses: the melee combo and its ailment, guard, skills (mana,
// cool-down, silence, freeze), bullets against the opposing side, the fall rule and double jump,
// and the monster and companion AI.
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/CompanionAI.h"
#include "packages/rpg/DamagePopup.h"
#include "packages/rpg/GameConditions.h"
#include "packages/rpg/MeleeZone.h"
#include "packages/rpg/MonsterAI.h"
#include "packages/rpg/PlayerController.h"
#include "packages/rpg/Sides.h"
#include "packages/rpg/SkillBar.h"
#include "packages/rpg/SkillDataC.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

// Each test builds its fighters from code, then steps time with Frames and Seconds and reads the
// statuses, so there is no scene to load. Names are passed to GameObject::Find later, which is why
// a test gives its fighters distinct ones.
class RpgPackageTest : public CombatFixture {
protected:
    // Key states are static in Input and would carry over into the next test, so they are cleared
    // before the shared fixture comes down.
    void TearDown() override {
        Input::ResetAll();
        CombatFixture::TearDown();
    }
    // A fighter with a body, a melee zone in front and an attack component.
    rpg::CharacterAttack* Fighter(const std::string& name, const std::string& tag, Vector3 at, int atk = 20) {
        // The tag decides the side, and atk is the base the combo's percentages are taken from.
        StatusC* s = Character(name, tag);
        s->atk = atk;
        s->transform()->SetPosition(at);
        s->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
        s->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* zone = GameObject::Create("Zone", s->transform());
        // The zone is a child 1.2 ahead with radius 1, so it covers about 0.2 to 2.2 units in
        // front of the fighter and moves with it. A target at z 1.5 is well inside, one at z 10
        // must first be approached.
        zone->transform()->SetLocalPosition({0, 0, 1.2f});
        auto* sphere = zone->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 1.0f;
        zone->AddComponent<Rigidbody>()->isKinematic = true;
        auto* attack = s->gameObject()->AddComponent<rpg::CharacterAttack>();
        // The attack component is given its zone by hand here. A fighter built without this
        // assignment would have no zone set by this helper.
        attack->meleeZone = zone->AddComponent<rpg::MeleeZone>();
        return attack;
    }
    static StatusC* StatusOf(Component* c) { return c->GetComponent<StatusC>(); }
};

// Runs the combo once past its end against an enemy and an ally who both stand inside the melee
// zone, so that position cannot explain why the ally is spared.
TEST_F(RpgPackageTest, TheComboStrikesWhatStandsInFrontAndInflictsItsAilment) {
    rpg::CharacterAttack* hero = Fighter("Hero", "Player", {0, 0, 0});
    hero->inflict = rpg::Ailment::Silence;
    // Three seconds outlast the loop below, which takes four times 0.5 s, so the silence is still
    // on when it is checked after the last strike.
    hero->inflictDuration = 3.0f;
    StatusC* wolf = StatusOf(Fighter("Wolf", "Enemy", {0, 0, 1.5f}));
    StatusC* ally = StatusOf(Fighter("Ally", "Ally", {0.5f, 0, 1.5f}));
    Frames(2);
    EXPECT_EQ(GameObject::Find("Hero"), rpg::GameConditions::mainPlayer.get())
        << "the player registers itself";
    // The fourth entry is 100 again because the chain starts over after its third strike. With atk
    // 20 the strikes take 20, 24, 32 and 20, so the wolf goes 80, 56, 24, 4 and is still alive for
    // the stun check that follows.
    const int percents[] = {100, 120, 160, 100};
    int health = 100;
    for (int percent : percents) {
        ASSERT_TRUE(hero->Attack());
        EXPECT_FALSE(hero->Attack()) << "too soon";
        // Half a second is long enough for the strike to land and the next one to be accepted, yet
        // short enough for the chain to go on instead of falling back to 100 %.
        Seconds(0.5);
        health -= 20 * percent / 100;
        EXPECT_EQ(wolf->health, health) << percent << " %";
    }
    EXPECT_TRUE(wolf->silence);
    EXPECT_EQ(ally->health, 100) << "the player's side is spared";
    EXPECT_EQ(hero->lastTarget(), wolf->gameObject());

    // The first argument is a numeric code for the ailment: 2 is the stun here, while the other
    // tests use 1 for silence and 3 for the web. The second is its duration in seconds.
    wolf->ApplyAbnormalStat(2, 1.0f);
    EXPECT_FALSE(wolf->GetComponent<rpg::CharacterAttack>()->Attack()) << "a stunned fighter holds still";
    hero->Guard();
    EXPECT_TRUE(StatusOf(hero)->block);
}

// Follows one skill through its whole cycle. The waits are chosen so that at each refusal a single
// reason is left: first the cool-down, then the silence, then the mana.
TEST_F(RpgPackageTest, SkillsCostManaCoolDownAndSpawnWithTheCastersDamage) {
    rpg::CharacterAttack* hero = Fighter("Hero", "Player", {0, 0, 0});
    StatusC* status = StatusOf(hero);
    status->matk = 30;
    status->hiddenStatus.mpReduce = 50;
    // Recalculated after the base values are set, so that the cast below works with matk 30 and
    // the halved mana cost.
    status->CalculateStatus();
    // The template is built by this function and fetched by name through Resources::Load. What a
    // cast spawns is a copy, which is why the test later looks for the name with "(Clone)" added.
    engine->RegisterTemplate("Test Bolt", [] {
        GameObject* bolt = GameObject::Create("Test Bolt");
        auto* bullet = bolt->AddComponent<rpg::Bullet>();
        bullet->atkType = rpg::AtkType::Magic;
        bullet->damagePercent = 150;
        return bolt;
    });
    auto* database = hero->gameObject()->AddComponent<rpg::SkillDataC>();
    database->skill[1].skillName = "Bolt";
    database->skill[1].skillTemplate = Resources::Load("Test Bolt");
    database->skill[1].manaCost = 40;
    database->skill[1].castTime = 0.5f;
    database->skill[1].coolDown = 2.0f;
    // CastSkill takes a position in this list, not a skill number: position 0 leads to skill 1,
    // position 1 to skill 7, which the database lacks.
    hero->skillShortcuts = {1, 7};
    // The skill bar's first slot.
    auto* bar = GameObject::Create("Bar")->AddComponent<rpg::SkillBar>();
    bar->attack = hero;
    GameObject* shade = GameObject::Create("Shade");
    // The slot is copied into the bar, but the copy refers to the same shade and text objects, so
    // the local variable can still be used to read what the bar displays.
    rpg::SkillShortCutUI slot;
    slot.coolDownBackground = shade;
    slot.coolDownText = GameObject::Create("Seconds")->AddComponent<Text>();
    bar->shortcuts.push_back(slot);
    Frames(1);
    EXPECT_FALSE(shade->activeSelf());

    EXPECT_FALSE(hero->CastSkill(1)) << "no skill 7 in the database";
    ASSERT_TRUE(hero->CastSkill(0));
    // 100 mana less half of 40 leaves 80. The cost is taken when the cast begins, before the bolt
    // exists.
    EXPECT_EQ(status->mana, 80) << "half the cost with mpReduce 50";
    EXPECT_TRUE(hero->isCasting());
    EXPECT_TRUE(hero->HoldsStill()) << "immobile by default";
    EXPECT_FALSE(GameObject::Find("Test Bolt(Clone)"));
    // Just past the cast time of 0.5 s, so the bolt has been released.
    Seconds(0.55);
    GameObject* bolt = GameObject::Find("Test Bolt(Clone)");
    ASSERT_TRUE(bolt);
    auto* bullet = bolt->GetComponent<rpg::Bullet>();
    EXPECT_EQ(bullet->shooter.get(), hero->gameObject());
    EXPECT_EQ(bullet->shooterTag, "Player");
    // The caster's matk of 30 at the template's 150 % gives 45, worked out when the bolt is
    // spawned.
    EXPECT_EQ(bullet->totalDamage, 45);
    // 1.05 s have now passed since the cast began. Counted from there, 0.95 s of the 2 s cool-down
    // are left, which rounds up to the "1" on the slot.
    Seconds(0.5);
    EXPECT_FALSE(hero->CastSkill(0)) << "cooling down";
    EXPECT_TRUE(shade->activeSelf());
    EXPECT_EQ(slot.coolDownText->text, "1") << "seconds left, rounded up";
    // 2.05 s after the cast the cool-down is over, so the refusal below can be put down to the
    // silence.
    Seconds(1.0);
    status->ApplyAbnormalStat(1, 1.0f);
    EXPECT_FALSE(hero->CastSkill(0)) << "silenced";
    // Outlasts the silence of 1 s. Mana is then set by hand to either side of the reduced cost of
    // 20: 19 is refused, exactly 20 is enough.
    Seconds(1.05);
    status->mana = 19;
    EXPECT_FALSE(hero->CastSkill(0)) << "short of mana";
    status->mana = 20;
    EXPECT_TRUE(hero->CastSkill(0));
}

// Sends one penetrating bullet through two enemies in a row, the second of them guarding, and
// checks what each status made of it.
TEST_F(RpgPackageTest, ABulletStrikesTheOpposingSideThroughTheirStatus) {
    StatusC* monster = Character("Monster", "Enemy");
    monster->transform()->SetPosition({0, 0, 3});
    monster->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
    StatusC* guarded = Character("Guarded", "Enemy");
    guarded->transform()->SetPosition({0, 0, 6});
    guarded->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
    guarded->StartCoroutine("GuardUp", std::string());
    GameObject* bolt = GameObject::Create("Bolt");
    auto* sphere = bolt->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.3f;
    bolt->AddComponent<Rigidbody>()->isKinematic = true;
    auto* bullet = bolt->AddComponent<rpg::Bullet>();
    // The damage is set directly, with no caster to work it out, so the unguarded monster goes
    // from 100 to 70.
    bullet->totalDamage = 30;
    bullet->penetrate = true;
    bullet->inflict = rpg::Ailment::Stun;
    bullet->inflictDuration = 1.0f;
    // A Ref turns false once its object is destroyed, so it can tell afterwards whether the bullet
    // outlived its hits.
    Ref<GameObject> ref = bolt;
    // The bolt is moved by hand from z 0 to 7.25, past both targets. Steps of 0.25 are small
    // against the combined radius of 0.8, so neither target can be jumped over, and the bolt
    // overlaps each for several frames. A count of 2 therefore shows that repeated contact is not
    // struck again.
    for (int i = 0; i < 30; ++i) {
        bolt->transform()->SetPosition({0, 0, 0.25f * float(i)});
        Frames(1);
    }
    EXPECT_EQ(monster->health, 70);
    EXPECT_TRUE(monster->stun);
    EXPECT_EQ(guarded->health, 100);
    // The guarded enemy counts as a hit although it lost no health.
    EXPECT_EQ(bullet->hits(), 2) << "a penetrating bullet strikes each once";
    ASSERT_TRUE(ref);
    bool guardShown = false;
    // Pop-ups are root objects of the scene, and the monster's hit may have left one too, so the
    // search goes through all roots instead of stopping at the first.
    for (GameObject* root : engine->activeScene().GetRootGameObjects())
        if (auto* popup = root->GetComponent<rpg::DamagePopup>()) guardShown |= popup->text == "Guard";
    EXPECT_TRUE(guardShown) << "the pop-up shows the refusal";
}

// Checks the fall rule first on plain numbers, then through a real landing, and reuses the landed
// hero for the jumps.
TEST_F(RpgPackageTest, ALongFallCostsItsPercentAndTheDoubleJumpNeedsTheHiddenStat) {
    struct Case {
        float air, drop;
        int percent;
    } cases[] = {{0.45f, 5.0f, 0}, {0.5f, 0.3f, 0}, {0.5f, 5.0f, 8}, {1.45f, 10.0f, 36}};
    // Both conditions must be met: 0.45 s in the air is too short even for a drop of 5, and a drop
    // of 0.3 is too small even at 0.5 s. Exactly 0.5 s already counts, at 8 %.
    rpg::FallDamage rule;
    rule.enable = true;
    for (const Case& c : cases)
        EXPECT_EQ(rule.DamageFor(c.air, c.drop), c.percent) << c.air << " s, " << c.drop << " units";
    rule.enable = false;
    EXPECT_EQ(rule.DamageFor(3.0f, 50.0f), 0);

    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 thick and centred at -0.5, so its top lies at height 0 and the hero starts 12
    // units above it.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = Vector3(40, 1, 40);
    StatusC* hero = Character("Hero", "Player");
    hero->maxHealth = hero->totalMaxHealth = hero->health = 200;
    hero->transform()->SetPosition({0, 12, 0});
    auto* cc = hero->gameObject()->AddComponent<CharacterController>();
    cc->center = Vector3(0, 1, 0);
    auto* controller = hero->gameObject()->AddComponent<rpg::PlayerController>();
    controller->fallDamage.enable = true;
    Seconds(2.0);
    EXPECT_TRUE(controller->grounded());
    EXPECT_LT(hero->health, 200) << "the landing hurt";
    EXPECT_TRUE(Logged("info", "Falling "));

    // Each press is held for one frame and released so that the next one counts as a new press.
    // The second comes ten frames after the first, while the hero is still in the air; on the
    // ground it would be an ordinary jump.
    auto jumpTwice = [&] {
        Input::SetKey(KeyCode::Space, true);
        Frames(1);
        Input::SetKey(KeyCode::Space, false);
        Frames(10);
        Input::SetKey(KeyCode::Space, true);
        Frames(1);
        Input::SetKey(KeyCode::Space, false);
        Frames(1);
        return controller->jumps();
    };
    EXPECT_EQ(jumpTwice(), 1);
    // Gives the hero time to land. The count starts again from the ground, so the next pair gives
    // 2 and not 3.
    Seconds(2.0);
    hero->hiddenStatus.doubleJump = true;
    EXPECT_EQ(jumpTwice(), 2);
}

// Lets the AI components run a fight by themselves: the test never calls Attack, so the losses
// come from the monster and the companion.
TEST_F(RpgPackageTest, MonstersChaseAndStrikeHoldWhenFrozenAndCompanionsJoinTheFight) {
    rpg::CharacterAttack* hero = Fighter("Hero", "Player", {0, 0, 0});
    rpg::CharacterAttack* monster = Fighter("Monster", "Enemy", {0, 0, 10}, 10);
    // Raised to 1000 so that the monster outlives five seconds of the companion's strikes and can
    // still be frozen afterwards.
    StatusOf(monster)->maxHealth = StatusOf(monster)->health = 1000;
    auto* ai = monster->gameObject()->AddComponent<rpg::MonsterAI>();
    // The hero stands 10 units away, inside this radius, so he is noticed without having to move.
    ai->noticeRadius = 12.0f;
    rpg::CharacterAttack* wolf = Fighter("Wolf", "Ally", {-3, 0, 0});
    auto* companion = wolf->gameObject()->AddComponent<rpg::CompanionAI>();
    companion->master = hero->transform();
    hero->pet = wolf->gameObject();
    Frames(2);
    EXPECT_EQ(ai->target(), hero->gameObject());
    Seconds(5.0);
    // The sum of both is compared with the starting 200 because the monster may strike either the
    // hero or the wolf.
    EXPECT_LT(StatusOf(hero)->health + StatusOf(wolf)->health, 200) << "the monster reached and struck";
    EXPECT_EQ(companion->target(), monster->gameObject()) << "the companion fights what hunts its master";
    EXPECT_LT(StatusOf(monster)->health, 1000);

    // Lasts 2 s while only 1 s is stepped below, so the monster is still held when its mode,
    // position and victim are checked.
    StatusOf(monster)->ApplyAbnormalStat(3, 2.0f);
    const Vector3 held = monster->transform()->position();
    const int heroHealth = StatusOf(hero)->health;
    Seconds(1.0);
    EXPECT_EQ(ai->mode(), rpg::MonsterAI::Mode::Held);
    EXPECT_EQ(monster->transform()->position(), held);
    EXPECT_EQ(StatusOf(hero)->health, heroHealth) << "a webbed monster strikes nothing";

    // A companion whose master is gone dies.
    Ref<GameObject> wolfObject = wolf->gameObject();
    // The master is switched off, not destroyed, and that already counts as gone for the
    // companion.
    hero->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_FALSE(wolfObject) << "no death body: the companion is removed";
}

} // namespace

namespace {

using DamagePopupTest = CombatFixture;

// Who was hurt decides the colour; the share of the victim's health the size; a word stays plain.
TEST_F(DamagePopupTest, AHitsNumberIsColouredByWhoIsHurtAndLargerForABigHit) {
    rpg::Sides::RegisterTags();
    struct Case {
        const char* tag;
        const char* shown;
        glm::vec4 color;
        int size;
    } cases[] = {
        {"Player", "5", rpg::DamagePopup::kPlayerHurt, 22},
        {"Player", "30", rpg::DamagePopup::kPlayerHurt, 36},
        {"Ally", "12", rpg::DamagePopup::kAllyHurt, 29},
        {"Enemy", "9", rpg::DamagePopup::kEnemyHurt, 22},
        {"Enemy", "Guard", rpg::DamagePopup::kNoHarm, 22},
        {"Player", "Evaded", rpg::DamagePopup::kNoHarm, 22},
    };
    // The victim is destroyed at the end of each pass, and the frame stepped after it clears it
    // away before the next one of the same name is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.shown);
        StatusC* victim = Character("Victim", c.tag);
        // With 100 health the number shown is also the percentage lost: 9 stays at size 22, 12
        // gives 29 and 30 gives 36. Words are shown at 22.
        victim->maxHealth = victim->totalMaxHealth = victim->health = 100;
        // A hit that lands on a child collider is told by the tagged object above it.
        GameObject* part = GameObject::Create("Leg", victim->transform());
        rpg::DamagePopup* popup =
            rpg::DamagePopup::ForHit(c.shown, part->transform()->parent()->gameObject());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->color, c.color);
        EXPECT_EQ(popup->fontSize, c.size);
        // Here the untagged leg itself is passed, so the colour has to be found by going up to its
        // tagged parent.
        EXPECT_EQ(rpg::DamagePopup::ColorFor(c.shown, part), c.color);
        Destroy(victim->gameObject());
        Frames(1);
    }
}

} // namespace
