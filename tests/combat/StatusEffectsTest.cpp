// Ailments, buffs and the guard on a character's status: tick counts and the poison floor, no
// stacking, the resistance draw, the held player, effect copies and the animation hooks.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Objects.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

using StatusEffectsTest = CombatFixture;

TEST_F(StatusEffectsTest, PoisonTicksWholeTimesAndNeverKills) {
    struct Case {
        const char* what;
        float dur;
        int maxHealth, health;
        int expectedAfter; // health once the poison has run out
        int ticks;
    } cases[] = {
        {"2.9 runs two ticks of 2 %", 2.9f, 100, 100, 96, 2},
        {"0.5 runs no tick", 0.5f, 100, 100, 100, 0},
        {"a tick below 1 health stops at 1", 3.0f, 200, 3, 1, 3},
        {"maxHealth 49 ticks for nothing", 2.0f, 49, 49, 49, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC* s = Character();
        s->maxHealth = s->totalMaxHealth = c.maxHealth;
        s->health = c.health;
        s->ApplyAbnormalStat(0, c.dur);
        // A duration below 1 runs no tick and must not leave the flag set, or the character could
        // not be poisoned later.
        EXPECT_EQ(s->poison, c.ticks > 0);
        if (c.ticks > 0) {
            Seconds(0.75);
            EXPECT_EQ(s->health, std::max(1, c.health - c.maxHealth * 2 / 100))
                << "the first tick is 0.7 s in";
        }
        // Together with the 0.75 s above, this waits beyond the last tick: with two ticks the last
        // falls at 1.4 s and the check at 2.25 s.
        Seconds(0.7 * c.ticks + 0.1);
        EXPECT_EQ(s->health, c.expectedAfter);
        EXPECT_FALSE(s->poison);
        Seconds(1.5);
        EXPECT_EQ(s->health, c.expectedAfter) << "no tick after the last";
        Destroy(s->gameObject());
        Frames(1);
    }
    // A poison that ran no tick leaves the character poisonable.
    StatusC* s = Character();
    s->ApplyAbnormalStat(0, 0.5f);
    // A duration of 1 gives one tick, so health is 98 after 0.75 s. The earlier poison must not
    // block this one.
    s->ApplyAbnormalStat(0, 1.0f);
    EXPECT_TRUE(s->poison);
    Seconds(0.75);
    EXPECT_EQ(s->health, 98);
}

TEST_F(StatusEffectsTest, PoisonShowsItsEffectAfreshForEachTickAsAChild) {
    GameObject* bubbles = GameObject::Create("Bubbles");
    bubbles->SetActive(false);
    StatusC* s = Character();
    s->poisonEffect = bubbles;
    s->transform()->SetPosition({3, 0, 4});
    // Two ticks are due, at 0.7 s and 1.4 s, and each has its own copy of the effect. At 0.75 s
    // the first copy has gone and the second is showing; at 1.45 s none is left.
    s->ApplyAbnormalStat(0, 2.0f);
    ASSERT_EQ(s->transform()->childCount(), 1);
    Transform* first = s->transform()->GetChild(0);
    EXPECT_EQ(first->position(), Vector3(3, 0, 4));
    // The copy is destroyed with its tick, so its end is tested through a Ref and not through the
    // raw pointer.
    Ref<Transform> firstRef = first;
    Seconds(0.75);
    EXPECT_FALSE(firstRef) << "the tick's copy is gone";
    EXPECT_EQ(s->transform()->childCount(), 1) << "the next tick shows its own";
    Seconds(0.7);
    EXPECT_EQ(s->transform()->childCount(), 0);
}

TEST_F(StatusEffectsTest, StunHoldsForItsTimeAndASecondStunDoesNotExtendIt) {
    GameObject* stars = GameObject::Create("Stars");
    stars->SetActive(false);
    StatusC* s = Character();
    s->stunEffect = stars;
    s->ApplyAbnormalStat(2, 1.0f);
    EXPECT_TRUE(s->stun);
    EXPECT_TRUE(s->freeze);
    EXPECT_EQ(s->transform()->childCount(), 1);
    Seconds(0.5);
    // Tried halfway through the first stun. Had it been accepted, the character would be held
    // until 3.5 s, but it must be free at 1.05 s and still free at 3.05 s.
    s->ApplyAbnormalStat(2, 3.0f);
    EXPECT_EQ(s->transform()->childCount(), 1) << "the second stun shows nothing";
    Seconds(0.55);
    EXPECT_FALSE(s->stun);
    EXPECT_FALSE(s->freeze);
    EXPECT_EQ(s->transform()->childCount(), 0);
    Seconds(2.0);
    EXPECT_FALSE(s->freeze);
}

TEST_F(StatusEffectsTest, TheResistanceDrawTakesHoldAtOrBelowTheChance) {
    // The chance is 100 minus the resistance, and a draw equal to it still takes hold: resistance
    // 99 leaves a chance of 1, so draws 0 and 1 succeed and 2 fails. At a resistance of 100 or
    // more nothing takes hold, not even on a draw of 0.
    struct Case {
        int resist, draw;
        bool takes;
    } cases[] = {
        {100, 0, false}, {150, 0, false}, {99, 0, true},  {99, 1, true},
        {99, 2, false},  {0, 99, true},   {50, 50, true}, {50, 51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "resist " << c.resist << " draw " << c.draw);
        StatusC* s = Character();
        s->statusResist.stunResist = c.resist;
        // The resistance is set directly, so the status is recalculated before the ailment is
        // tried. The draw is fixed after that, just before the call that uses it.
        s->CalculateStatus();
        NextDrawIs(c.draw);
        s->ApplyAbnormalStat(2, 1.0f);
        EXPECT_EQ(s->stun, c.takes);
        Destroy(s->gameObject());
        Frames(1);
    }
}

// All four ailment ids are tried and none may set a flag, while a buff still works. The hold is a
// static flag, so the test clears it at the end to keep it from reaching later tests.
TEST_F(StatusEffectsTest, AHeldPlayerIgnoresAilmentsButNotBuffs) {
    StatusC* s = Character();
    GlobalConditionC::freezePlayer = true;
    for (int id = 0; id < 4; ++id)
        s->ApplyAbnormalStat(id, 2.0f);
    EXPECT_FALSE(s->poison || s->silence || s->stun || s->web || s->freeze);
    s->ApplyBuff(1, 1.0f, 10);
    EXPECT_TRUE(s->barrier);
    GlobalConditionC::freezePlayer = false;
}

TEST_F(StatusEffectsTest, BuffsReplaceTheirAmountForTheirTimeAndDoNotStack) {
    StatusC* s = Character();
    s->atk = 7;
    s->def = 5;
    s->ApplyBuff(1, 5.0f, 10);
    // The barrier is already up, so the larger amount is ignored and the defence bonus stays at
    // 10. With def 5 that takes 15 off the hit of 40 and leaves 25.
    s->ApplyBuff(1, 5.0f, 20);
    EXPECT_EQ(s->buffDef, 10);
    EXPECT_EQ(s->OnDamage(40, 0), "25") << "the barrier's defence comes off the hit";
    s->ApplyBuff(3, 1.0f, 30);
    // addAtk holds the base attack together with the buff, 7 + 30, and so returns to 7 and not to
    // 0 when the buff ends.
    EXPECT_EQ(s->addAtk, 37);
    s->ApplyBuff(0, 1.0f, 99);
    s->ApplyBuff(5, 1.0f, 99);
    Seconds(1.05);
    EXPECT_EQ(s->addAtk, 7);
    EXPECT_FALSE(s->brave);
    // At 5.05 s in all the first barrier has run out, which also removes its defence.
    Seconds(4.0);
    EXPECT_EQ(s->buffDef, 0);
    EXPECT_FALSE(s->barrier);
    EXPECT_EQ(s->buffMdef + s->buffMatk, 0) << "ids 0 and 5 do nothing";
}

TEST_F(StatusEffectsTest, GuardRefusesHitsForItsTime) {
    StatusC* s = Character();
    // The guard is up as soon as the coroutine starts, so the hit on the next line is refused
    // before any frame has run. An empty clip name means no animation, and the guard then lasts
    // 0.75 s.
    s->StartCoroutine("GuardUp", std::string());
    EXPECT_EQ(s->OnDamage(50, 0), "Guard");
    s->StartCoroutine("GuardUp", std::string());
    Seconds(0.7);
    EXPECT_TRUE(s->block);
    Seconds(0.1);
    EXPECT_FALSE(s->block) << "0.75 s without an animation, not extended by a second guard";
    EXPECT_EQ(s->OnDamage(50, 0), "50");

    // A legacy guard clip plays on layer 10 and sets the guard's length.
    GameObject* model = GameObject::Create("Model", s->transform());
    auto* legacy = model->AddComponent<Animation>();
    legacy->AddClip(AnimationClip::Find("attack"), "block");
    // The guard reaches the Animation component through mainModel, so this is set before the guard
    // starts.
    s->mainModel = model;
    s->StartCoroutine("GuardUp", std::string("block"));
    EXPECT_EQ(legacy->GetState("block")->layer, 10);
    EXPECT_TRUE(legacy->IsPlaying("block"));
    // The length is read from the clip itself, so the two checks lie 0.05 s before and after its
    // end however long the clip is.
    const float length = AnimationClip::Find("attack")->length();
    Seconds(length - 0.05);
    EXPECT_TRUE(s->block);
    Seconds(0.1);
    EXPECT_FALSE(s->block);
}

// The ailments look for the animation on mainModel, and useAnimator selects Animator parameters in
// place of legacy clips. Stun turns its parameter on for as long as it holds.
TEST_F(StatusEffectsTest, StunAndWebDriveTheModelsAnimation) {
    // Animator models: "stun" and "struggle" on for the hold, off after.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("stun", AnimatorParameterType::Bool);
    controller->AddParameter("struggle", AnimatorParameterType::Bool);
    controller->AddState("Idle", AnimationClip::Find("idle"));
    StatusC* s = Character();
    GameObject* model = GameObject::Create("Model", s->transform());
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(controller);
    s->mainModel = model;
    s->useAnimator = true;
    s->stunAnimation = "stun";
    s->ApplyAbnormalStat(2, 1.0f);
    // The character has no web clip, so the "struggle" parameter stays off, but the hold itself
    // must still work: web and freeze are set.
    s->ApplyAbnormalStat(3, 1.0f);
    EXPECT_TRUE(animator->GetBool("stun"));
    EXPECT_FALSE(animator->GetBool("struggle")) << "no web clip: nothing is played";
    EXPECT_TRUE(s->web && s->freeze);
    // Both ailments last 1 s and share the freeze flag, which must be clear once both have ended.
    Seconds(1.05);
    EXPECT_FALSE(animator->GetBool("stun"));
    EXPECT_FALSE(s->web || s->stun || s->freeze);

    // Legacy models: the stun clip on layer 25 while it lasts.
    StatusC* legacyCharacter = Character("Legacy");
    GameObject* legacyModel = GameObject::Create("Model", legacyCharacter->transform());
    auto* legacy = legacyModel->AddComponent<Animation>();
    legacy->AddClip(AnimationClip::Find("stun"), "stun");
    legacyCharacter->mainModel = legacyModel;
    // useAnimator is not set for this character, so the name is taken as a legacy clip, which must
    // play during the stun and stop when it ends.
    legacyCharacter->stunAnimation = "stun";
    legacyCharacter->ApplyAbnormalStat(2, 1.0f);
    EXPECT_EQ(legacy->GetState("stun")->layer, 25);
    EXPECT_TRUE(legacy->IsPlaying("stun"));
    Seconds(1.05);
    EXPECT_FALSE(legacy->IsPlaying("stun"));
}

} // namespace
