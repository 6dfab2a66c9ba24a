// The status of a fighting character: the order and arithmetic of a hit, guarding by chance,
// death with and without a death body, healing caps, the level-up chain and falling damage.
#include "combat/StatusC.h"
#include "combat/GlobalConditionC.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "tests/GameFixture.h"

using namespace engine;

namespace {

// Calls a status component's methods directly and compares health, return texts, saved values and
// log lines. Make puts a fresh StatusC on a new object, so most checks need no frame; one runs
// only where an object has to be destroyed. A hit returns its outcome as text, either the damage
// dealt or the reason it was refused, and many tests read both that and the health. SetUp clears
// GlobalConditionC::freezeAll because it is static and outlives a test, and while it is set
// falling does no damage.
class StatusCTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->RegisterScene({"Empty", -1, nullptr, [](Scene&, std::any&) {}});
        engine->LoadSceneNow("Empty");
        GlobalConditionC::freezeAll = false;
    }
    StatusC* Make(const std::string& name = "Animal") {
        return GameObject::Create(name)->AddComponent<StatusC>();
    }
};

TEST_F(StatusCTest, AHitIsRefusedOrDealsItsRemainderScaledByTheElement) {
    // The rows fix both the order of the refusals and the order of the arithmetic. An amount of 20
    // against defence 10 at 150 percent gives (20 - 10) * 1.5 = 15, while scaling first would give
    // 20. Any hit that is not refused deals at least 1.
    struct Case {
        const char* what;
        int amount, def, effective;
        bool dodge, immortal, block, magic;
        int element;
        std::string result;
        int health;
    } cases[] = {
        {"defence comes off first", 40, 10, 100, false, false, false, false, 0, "30", 70},
        {"a hit below the defence still deals 1", 40, 45, 100, false, false, false, false, 0, "1", 99},
        {"a remainder of 0 deals 1", 10, 10, 100, false, false, false, false, 0, "1", 99},
        {"effectiveness 0 deals 1", 40, 0, 0, false, false, false, false, 0, "1", 99},
        {"effectiveness 150 on 10", 20, 10, 150, false, false, false, false, 0, "15", 85},
        {"dodge is tested before immortality", 40, 0, 100, true, true, false, false, 0, "Evaded", 100},
        {"immortality before guarding", 40, 0, 100, false, true, true, false, 0, "Invulnerable", 100},
        {"guarding", 40, 0, 100, false, false, true, false, 0, "Guard", 100},
        {"magic uses magic defence only", 40, 30, 100, false, false, false, true, 0, "35", 65},
        {"an element outside the table counts as normal", 40, 10, 100, false, false, false, false, 9, "30",
         70},
    };
    for (const Case& c : cases) {
        StatusC* s = Make();
        s->def = c.def;
        // The two defences are kept apart: the magic row has def 30 and mdef 5, and 40 - 5 = 35
        // shows that only mdef was used.
        s->mdef = c.magic ? 5 : 0;
        s->addDef = 0;
        s->elementEffective[0].effective = c.effective;
        s->dodge = c.dodge, s->immortal = c.immortal, s->block = c.block;
        std::string got = c.magic ? s->OnMagicDamage(c.amount, c.element) : s->OnDamage(c.amount, c.element);
        EXPECT_EQ(got, c.result) << c.what;
        EXPECT_EQ(s->health, c.health) << c.what;
    }
    StatusC* s = Make();
    // The base, added and buffed defences make 20, which leaves 20 of the 40.
    s->def = 5, s->addDef = 5, s->buffDef = 10;
    EXPECT_EQ(s->OnDamage(40, 0), "20") << "all three defences count";
}

// The value 0 switches guarding off, even on a draw of 0 that would satisfy the comparison. A
// value of 1 guards on draws 0 and 1, since the limit itself counts.
TEST_F(StatusCTest, AutoGuardGuardsWhenTheDrawIsAtMostItsValue) {
    for (int autoGuard : {0, 1, 99}) {
        StatusC* s = Make();
        s->hiddenStatus.autoGuard = autoGuard;
        // Two hundred hits of 10 take 2000 at most, so the character survives every round and each
        // hit is really tested.
        s->maxHealth = s->totalMaxHealth = s->health = 100000;
        for (int i = 0; i < 200; ++i) {
            // Looks ahead at the next draw and puts the generator back, so OnDamage draws the same
            // number. This works only while the guard's draw is the first one OnDamage makes and
            // uses the same range.
            Random::State before = Random::GetState();
            int draw = Random::Range(0, 100);
            Random::SetState(before);
            bool guarded = s->OnDamage(10, 0) == "Guard";
            EXPECT_EQ(guarded, autoGuard > 0 && draw <= autoGuard)
                << "autoGuard " << autoGuard << " draw " << draw;
        }
    }
}

// A hit equal to the remaining health is fatal. The character is disabled and hidden, and a copy
// of the death body stands in its place. A later hit still returns its amount, but health stays at
// 0.
TEST_F(StatusCTest, AFatalHitLeavesTheDeathBodyAndLaterHitsChangeNothing) {
    GameObject* body = GameObject::Create("Body Template");
    StatusC* s = Make();
    s->deathBody = body;
    s->transform()->SetPosition({4, 0, 2});
    s->health = 30;
    EXPECT_EQ(s->OnDamage(30, 0), "30") << "exactly the remaining health kills";
    EXPECT_TRUE(s->isDead());
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->health, 0);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    GameObject* copy = GameObject::Find("Body Template(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->position(), Vector3(4, 0, 2));
    EXPECT_EQ(s->OnDamage(25, 0), "25");
    EXPECT_EQ(s->health, 0);

    // Held in a Ref because this object has no death body and is destroyed, so it must be gone one
    // frame after the hit.
    Ref<GameObject> bare = Make("Bare")->gameObject();
    Debug::Mark();
    bare->GetComponent<StatusC>()->OnDamage(500, 0);
    Frames(1);
    EXPECT_FALSE(bare) << "without a death body the object is destroyed";
    auto lines = Debug::LinesSinceMark();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) {
        return l.find("This Object didn't assign the Death Body") != std::string::npos;
    })) << ::testing::PrintToString(lines);
}

TEST_F(StatusCTest, APlayerDeathSavesTheCharacterToTheTemporaryKeys) {
    StatusC* s = Make("Hero");
    s->gameObject()->SetTag("Player");
    // The numbers all differ, so a value written under the wrong key would be noticed.
    s->characterName = "Hero", s->characterId = 3, s->level = 4, s->atk = 7, s->maxHealth = 140;
    s->deathBody = GameObject::Create("Corpse");
    s->Death();
    EXPECT_EQ(PlayerPrefs::GetInt("PreviousSave"), 10);
    EXPECT_EQ(PlayerPrefs::GetString("TempName"), "Hero");
    EXPECT_EQ(PlayerPrefs::GetInt("TempID"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TempPlayerLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("TempPlayerATK"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("TempPlayerMaxHP"), 140);
}

// The bonus raises the cap to 150, so healing 120 by 100 stops there and not at 220. Taking the
// bonus away lowers the cap to 100, and the recalculation must pull current health down with it.
TEST_F(StatusCTest, HealAndRecalculationKeepHealthUnderItsCap) {
    StatusC* s = Make();
    s->addHP = 50;
    s->CalculateStatus();
    s->health = 120;
    s->Heal(100, 0);
    EXPECT_EQ(s->health, 150);
    s->addHP = 0;
    s->CalculateStatus();
    EXPECT_EQ(s->health, 100);
}

TEST_F(StatusCTest, ALargeGainClimbsLevelsOneByOne) {
    StatusC* s = Make();
    s->health = 10;
    // The first level costs 100 and leaves 250, the second costs 125 and leaves 125. That is less
    // than the next threshold of 156, so the climb stops at level 3. Health and mana end at their
    // new maximums, although health began at 10.
    s->gainEXP(350);
    EXPECT_EQ(s->level, 3);
    EXPECT_EQ(s->exp, 125);
    EXPECT_EQ(s->maxExp, 156);
    EXPECT_EQ(s->statusPoint, 10);
    EXPECT_EQ(s->skillPoint, 2);
    EXPECT_EQ(s->maxHealth, 140);
    EXPECT_EQ(s->maxMana, 120);
    EXPECT_EQ(s->health, 140);
    EXPECT_EQ(s->mana, 120);

    StatusC* t = Make();
    // Each threshold is the one before times 1.25, cut to a whole number. The cut value is carried
    // on: 195 gives 243.75 and becomes 243, which then gives 303.
    std::vector<int> thresholds{t->maxExp};
    for (int i = 0; i < 11; ++i) {
        t->LevelUp(0);
        thresholds.push_back(t->maxExp);
    }
    EXPECT_EQ(thresholds, (std::vector<int>{100, 125, 156, 195, 243, 303, 378, 472, 590, 737, 921, 1151}));
}

TEST_F(StatusCTest, FallingTakesAShareOfMaximumHealthAndAFatalFallEndsTheCharacter) {
    StatusC* s = Make();
    s->maxHealth = s->totalMaxHealth = s->health = 200;
    // Both flags would refuse an ordinary hit, but the fall still takes 30 percent of 200, which
    // is 60.
    s->dodge = s->immortal = true;
    Debug::Mark();
    s->FallingDamage(30);
    EXPECT_EQ(s->health, 140);
    auto lines = Debug::LinesSinceMark();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](auto& l) { return l.find("Falling 60") != std::string::npos; }));

    // While everything is frozen the same fall changes nothing. The flag is cleared again before
    // the fatal fall, which would otherwise be ignored too.
    GlobalConditionC::freezeAll = true;
    s->FallingDamage(30);
    EXPECT_EQ(s->health, 140);
    GlobalConditionC::freezeAll = false;

    s->deathBody = GameObject::Create("Corpse");
    // A fall of 100 takes the full maximum of 200, more than the 140 left, so health must stop at
    // 0.
    s->FallingDamage(100);
    EXPECT_EQ(s->health, 0);
    EXPECT_TRUE(s->isDead()) << "a fatal fall is a death like a fatal hit";
    EXPECT_FALSE(s->enabled());
    // The test never cleared dodge and immortal, yet the answer is the amount and not "Evaded". A
    // dead character therefore answers before those refusals can.
    EXPECT_EQ(s->OnDamage(20, 0), "20");
}

} // namespace
