// Summoning a companion: the old one dies before the new one appears, the new one follows its
// caster, and its status is blended between two profiles by the caster's level.
#include "combat/SpawnPetC.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/CompanionAI.h"
#include "tests/combat/CombatFixture.h"
#include "tests/combat/HuntedAnimalsFixture.h"

using namespace engine;

namespace {

// Casts summoning skills for a level 50 caster and checks the companion that appears and the fate
// of the one before. Summon builds a skill whose bullet names the caster as shooter, and the next
// frame carries out the summoning and records the companion in the caster's CharacterAttack. SetUp
// registers both templates before it loads the wolf, because building the wolf loads the corpse.
// The wolf's Pinged component counts the message sent at its death, which shows that a replaced
// companion really died.
class SpawnPetCTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        caster = Character("Caster", "Player");
        caster->level = 50;
        attack = caster->gameObject()->AddComponent<rpg::CharacterAttack>();
        engine->RegisterTemplate("Test Corpse", [] { return GameObject::Create("Test Corpse"); });
        engine->RegisterTemplate("Test Wolf", [] {
            GameObject* wolf = GameObject::Create("Test Wolf");
            auto* status = wolf->AddComponent<StatusC>();
            status->sendMsgWhenDead = "Ping";
            status->atk = 21;
            // With a death body the dead wolf is hidden and not destroyed, so its ping count can
            // still be read afterwards.
            status->deathBody = Resources::Load("Test Corpse");
            wolf->AddComponent<Pinged>();
            wolf->AddComponent<rpg::CompanionAI>();
            return wolf;
        });
        pet = Resources::Load("Test Wolf");
    }
    // A summoning skill cast by the caster at `at`.
    SpawnPetC* Summon(Vector3 at = Vector3(2, 0, 0)) {
        GameObject* skill = GameObject::Create("Summon");
        skill->transform()->SetPosition(at);
        skill->AddComponent<rpg::Bullet>()->shooter = caster->gameObject();
        auto* spawn = skill->AddComponent<SpawnPetC>();
        spawn->petTemplate = pet;
        return spawn;
    }
    StatusC* caster = nullptr;
    rpg::CharacterAttack* attack = nullptr;
    GameObject* pet = nullptr;
};

// The first companion stands 0.3 above the skill's position and has the caster's transform as its
// master. After the second summon it has been pinged once and is inactive, and the caster's attack
// component holds a different object.
TEST_F(SpawnPetCTest, ASecondSummonEndsTheFirstCompanionFirst) {
    Ref<GameObject> skill = Summon()->gameObject();
    Frames(1);
    EXPECT_FALSE(skill) << "the skill object goes";
    // Taken before the second summon, which puts the new companion into attack->pet.
    Ref<GameObject> first = attack->pet;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->position(), Vector3(2, 0.3f, 0));
    EXPECT_EQ(first->GetComponent<rpg::CompanionAI>()->master.get(), caster->transform());
    Summon();
    Frames(1);
    EXPECT_EQ(first->GetComponent<Pinged>()->pings, 1) << "the first companion's death ran";
    EXPECT_FALSE(first->activeSelf()) << "behind its corpse";
    ASSERT_TRUE(attack->pet);
    EXPECT_NE(attack->pet.get(), first.get());
    EXPECT_EQ(attack->pet->GetComponent<StatusC>()->atk, 21)
        << "without autoSetLvStatus the template's values stay";
}

TEST_F(SpawnPetCTest, TheBlendTruncatesEachTermAndExtrapolatesPastMaxLevel) {
    SpawnPetC* spawn = Summon();
    spawn->maxStatus.atk = 200;
    // The low profile has 5 attack and the high one 200, each term cut to a whole number before
    // adding. Level 50 gives 5 * 50 / 99 = 2 and 200 * 49 / 99 = 98, so 100, where a single cut at
    // the end would give 101. Level 120 gives -1 and 240, so 239.
    struct Case {
        int level, atk;
    } cases[] = {{1, 5}, {50, 100}, {100, 200}, {120, 239}};
    StatusC* target = Character("Target");
    for (const Case& c : cases) {
        spawn->currentLv = c.level;
        spawn->CalculateStatLv(target->gameObject());
        EXPECT_EQ(target->atk, c.atk) << "level " << c.level;
    }
    spawn->maxStatus.maxHealth = 1000;
    spawn->currentLv = 50;
    spawn->CalculateStatLv(target->gameObject());
    // The terms are 50 and 494, which makes 544. Current health is filled to the new maximum as
    // well.
    EXPECT_EQ(target->maxHealth, 100 * 50 / 99 + 1000 * 49 / 99);
    EXPECT_EQ(target->health, target->maxHealth);
}

// The test never sets currentLv, so the result of 100 can only come from the caster's level of 50,
// by the same sum as in the blend test.
TEST_F(SpawnPetCTest, AutoLevelReadsTheCastersLevelAndMaxLevelOneKeepsTheTemplate) {
    SpawnPetC* spawn = Summon();
    spawn->autoSetLvStatus = true;
    spawn->maxStatus.atk = 200;
    Frames(1);
    ASSERT_TRUE(attack->pet);
    EXPECT_EQ(attack->pet->GetComponent<StatusC>()->atk, 100) << "level 50 of 100";

    SpawnPetC* broken = Summon();
    broken->autoSetLvStatus = true;
    // The blend divides by maxLevel - 1, the 99 of the default range, which would be 0 here. The
    // summon must skip the blend, log a warning and keep the template's attack. The value 33
    // differs from the usual 21 and the blended 100, so it cannot be mistaken for either.
    broken->maxLevel = 1;
    pet->GetComponent<StatusC>()->atk = 33; // a template's fields may change before it is copied
    Frames(1);
    ASSERT_TRUE(attack->pet);
    EXPECT_EQ(attack->pet->GetComponent<StatusC>()->atk, 33);
    EXPECT_TRUE(Logged("warning", "maxLevel 1"));
}

} // namespace
