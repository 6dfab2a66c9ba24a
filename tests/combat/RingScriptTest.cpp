// The player's health in a mission: strikes, the HUD's damage flash, the death report, and the
// fire attack's moments per character.
#include "combat/RingScript.h"
#include "engine/audio/AudioSource.h"
#include "packages/creature/PlayerHealth.h"
#include "tests/levels/MissionFixture.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace {

class RingScriptTest : public MissionFixture {
protected:
    // Builds the tagged player and wires it to a running mission, so call it after Run(). The
    // three effects are inactive children and both sounds are real sources with clips, which lets
    // the tests read active flags and play counts directly.
    RingScript* Player(GamePlay* game) {
        GameObject* go = GameObject::Create("Player");
        go->SetTag("Player");
        auto* ring = go->AddComponent<RingScript>();
        // Each slot is the address of a RingScript field, so the assignment fills the field itself
        // and not a copy.
        for (auto* slot : {&ring->FireAttack, &ring->FireBall, &ring->Fireworks}) {
            *slot = GameObject::Create("Effect", go->transform());
            (*slot)->SetActive(false);
        }
        game->player = go;
        game->FireAttackSound = GameObject::Create("Fire")->AddComponent<AudioSource>();
        game->FireAttackSound->clip = AudioClip::Find(content::kFireSound);
        game->BlastAttackSound = GameObject::Create("Blast")->AddComponent<AudioSource>();
        game->BlastAttackSound->clip = AudioClip::Find(content::kBlastSound);
        // One frame lets the new components start before a test strikes the player or fires.
        Frames(1);
        return ring;
    }
};

// 33 strikes of 3 take 99 and leave 1. The next would lead to -2, so the test shows that health,
// the HUD text and the slider all stop at 0, and that the fail popup opens on that strike and not
// before.
TEST_F(RingScriptTest, ThirtyFourStrikesOfThreeEndTheMissionWithTheHudAtZero) {
    Tree({{2}});
    GamePlay* game = Run();
    RingScript* ring = Player(game);
    EXPECT_EQ(ring->StartingHealth, 100);
    for (int i = 0; i < 33; ++i)
        ring->DamagePlayer(3);
    EXPECT_EQ(ring->health, 1);
    EXPECT_EQ(GamePlayUIHandler::Registered()->txtHealth->text, "1/100");
    EXPECT_FALSE(game->popup);
    ring->DamagePlayer(3);
    EXPECT_EQ(ring->health, 0);
    EXPECT_EQ(GamePlayUIHandler::Registered()->txtHealth->text, "0/100");
    EXPECT_FLOAT_EQ(GamePlayUIHandler::Registered()->healthSlider->value(), 0.0f);
    // The popup must exist before its component is read on the next line.
    ASSERT_TRUE(game->popup);
    EXPECT_EQ(game->popup->GetComponent<PopupHandler>()->windowType, PopupHandler::WindowType::LevelFail);
}

// The second strike lands at 0.5 s and the check at 1.05 s. If a new strike restarted the timer,
// the flash would stay until 1.5 s and still be visible here.
TEST_F(RingScriptTest, TheFlashHidesOneSecondAfterTheFirstStrike) {
    Tree({{2}});
    GamePlay* game = Run();
    RingScript* ring = Player(game);
    ring->DamagePlayer(3);
    EXPECT_TRUE(GamePlayUIHandler::Registered()->DamageIMage->activeSelf());
    Seconds(0.5);
    ring->DamagePlayer(3);
    Seconds(0.55);
    EXPECT_FALSE(GamePlayUIHandler::Registered()->DamageIMage->activeSelf())
        << "the first strike's routine hides it";
}

// This path has its own total of 10: a strike of 4 leaves 6, and one of 7 stops at 0. RingScript's
// 100 must not move, since the HUD is fed here through the subscribed events.
TEST_F(RingScriptTest, TheCreaturePathKeepsItsOwnHealthAndFailsTheMissionOnce) {
    Tree({{2}});
    GamePlay* game = Run();
    RingScript* ring = Player(game);
    auto* health = ring->gameObject()->AddComponent<creature::PlayerHealth>();
    // Set before the first frame, so the component starts with 10 as its maximum; the HUD texts
    // below end in "/10".
    health->maxHealth = 10;
    health->onHealthChanged.Subscribe(game, &GamePlay::OnPlayerHealthChanged);
    health->onDeath.Subscribe(game, &GamePlay::OnPlayerHealthDeath);
    Frames(1);
    health->TakeDamage(4);
    EXPECT_EQ(GamePlayUIHandler::Registered()->txtHealth->text, "6/10");
    EXPECT_EQ(ring->health, 100);
    health->TakeDamage(7);
    EXPECT_EQ(GamePlayUIHandler::Registered()->txtHealth->text, "0/10");
    EXPECT_EQ(game->id, 1);
    // A strike on a player already at 0 must not open a second popup.
    health->TakeDamage(7);
    EXPECT_EQ(FindObjectsOfType<PopupHandler>().size(), 1u);
}

TEST_F(RingScriptTest, CharacterZeroPlaysTheFireSoundOthersShowTheFireballAndLinger) {
    for (int character : {0, 2}) {
        // The character is chosen before the mission is built, and each pass builds a new mission
        // and player, so play counts start from zero.
        GlobalValue::SetCurrentPlayer(character);
        Tree({{2}});
        GamePlay* game = Run();
        RingScript* ring = Player(game);
        // Switched on first so that the check can see StartFire turn it off for a character other
        // than 0.
        ring->Fireworks->SetActive(true);
        ring->StartFire();
        EXPECT_TRUE(game->Fire);
        EXPECT_TRUE(ring->FireAttack->activeSelf());
        EXPECT_EQ(ring->FireBall->activeSelf(), character != 0);
        EXPECT_EQ(ring->Fireworks->activeSelf(), character == 0);
        EXPECT_EQ(game->FireAttackSound->playCount(), character == 0 ? 1 : 0);
        ring->Blast();
        EXPECT_EQ(game->BlastAttackSound->playCount(), 1);
        ring->EndFire();
        EXPECT_FALSE(game->Fire);
        // Character 0 loses the effect at once, while the other still shows it right after
        // EndFire.
        EXPECT_EQ(ring->FireAttack->activeSelf(), character != 0);
        // Runs past the lingering time, after which the effect must be gone for both characters.
        Seconds(2.1);
        EXPECT_FALSE(ring->FireAttack->activeSelf());
    }
}

} // namespace

namespace {

// Defence takes its share off every strike on both health paths, the fractions adding up across
// strikes: 30 strikes of 3 at 0.1 take 81, at 0.5 take 45.
TEST_F(RingScriptTest, DefenceTakesItsShareOffEveryStrikeOnBothPaths) {
    // At 0.1 each strike is worth 2.7. Rounding every strike alone would take 90 and cutting it to
    // a whole number 60, so only a carried fraction reaches 81. At 0.5 the same shortcuts give 60
    // or 30 instead of 45.
    struct Case {
        float defence;
        int taken;
    } cases[] = {{0.0f, 90}, {0.1f, 81}, {0.5f, 45}};
    Tree({{2}});
    GamePlay* game = Run();
    RingScript* ring = Player(game);
    auto* health = ring->gameObject()->AddComponent<creature::PlayerHealth>();
    Frames(1);
    for (const Case& c : cases) {
        // Both paths restart at 200 for each case; the largest loss is 90, so the stop at zero
        // never hides a wrong sum.
        ring->health = ring->StartingHealth = 200;
        ring->defence = c.defence;
        health->currentHealth = health->startingHealth = 200;
        health->damageReduction = c.defence;
        for (int i = 0; i < 30; ++i) {
            ring->DamagePlayer(3);
            health->TakeDamage(3);
        }
        EXPECT_EQ(200 - ring->health, c.taken) << c.defence;
        EXPECT_EQ(200 - health->currentHealth, c.taken) << c.defence;
    }
}

} // namespace
