// Prey in the shipped gameplay scene: a deer notices the wolf from far off when it runs and only
// close by when it creeps, flees at its run speed and calms down out of sight, when its strolling
// resumes; a boar turns and strikes through the player's health paths.
#include "world/PreyAI.h"
#include "combat/RingScript.h"
#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "levels/GamePlay.h"
#include "packages/creature/PlayerHealth.h"
#include "tests/GameFixture.h"
#include "world/SimpleAI.h"

using namespace engine;

namespace {

class PreyAITest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        EnterMission();
        game = GamePlay::Registered();
        ASSERT_TRUE(game && game->player);
    }
    // An animal of `species` `distance` ahead of the player.
    PreyAI* Ahead(const std::string& species, float distance) {
        Transform* t = game->player->transform();
        GameObject* animal =
            Instantiate(Resources::Load(species), t->position() + t->forward() * distance, t->rotation());
        return animal->GetComponent<PreyAI>();
    }
    // Moves the player forward for `frames` frames, running or walking.
    void Move(bool run, int frames) {
        Input::SetGamepadAxes({0, 1}, {0, 0}, 0);
        Input::SetKey(KeyCode::LeftShift, run);
        Frames(frames);
        Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
        Input::SetKey(KeyCode::LeftShift, false);
    }
    GamePlay* game = nullptr;
};

TEST_F(PreyAITest, ADeerBoltsFromARunningWolfButNotFromACreepingOne) {
    struct Case {
        bool run;
        PreyAI::State expected;
    } cases[] = {{false, PreyAI::State::Calm}, {true, PreyAI::State::Flee}};
    for (const Case& c : cases) {
        PreyAI* deer = Ahead("Deer", 12.0f); // between its walk (3) and run (16) radii
        ASSERT_TRUE(deer);
        EXPECT_LT(deer->noticeWalkRadius, deer->noticeRunRadius);
        Move(c.run, 6);
        EXPECT_EQ(deer->state(), c.expected) << (c.run ? "running" : "creeping");
        Destroy(deer->gameObject());
        Frames(2);
    }
}

TEST_F(PreyAITest, AFleeingDeerRunsAwayAndCalmsDownOutOfSight) {
    PreyAI* deer = Ahead("Deer", 2.0f); // inside even the creeping radius
    Frames(2);
    ASSERT_EQ(deer->state(), PreyAI::State::Flee);
    auto* agent = deer->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, deer->runSpeed);
    EXPECT_FALSE(deer->GetComponent<Quorl::Example::SimpleAI>()->enabled());
    const Vector3 from = game->player->transform()->position();
    const float before = glm::length(deer->transform()->position() - from);
    Frames(60);
    EXPECT_GT(glm::length(deer->transform()->position() - from), before + 4.0f) << "it ran away";
    // The wolf goes far away: out of sight after its flight, it calms down and strolls again.
    game->player->SetActive(false);
    Frames(int(deer->fleeTime * 60) + 10);
    EXPECT_EQ(deer->state(), PreyAI::State::Calm);
    EXPECT_TRUE(deer->GetComponent<Quorl::Example::SimpleAI>()->enabled());
    EXPECT_LT(agent->speed, deer->runSpeed);
}

TEST_F(PreyAITest, ABoarStrikesBackThroughBothHealthPaths) {
    PreyAI* boar = Ahead("Boar", 2.0f);
    ASSERT_TRUE(boar->fierce);
    Frames(2);
    EXPECT_EQ(boar->state(), PreyAI::State::Fight);
    Frames(120);
    EXPECT_GT(boar->strikesDealt(), 0);
    auto* ring = game->player->GetComponent<RingScript>();
    auto* health = game->player->GetComponent<creature::PlayerHealth>();
    // Both paths take the same strikes, less the starting defence's share.
    EXPECT_LT(ring->health, ring->StartingHealth);
    EXPECT_EQ(ring->health, health->currentHealth);
    EXPECT_GE(ring->StartingHealth - ring->health, boar->strikesDealt() * boar->strikeDamage * 8 / 10);
}

} // namespace
