// Prey in the shipped gameplay scene: every species notices a stalking wolf only inside the bite's
// reach, a walking one from outside it and a running one from far off; a deer flees at its run
// speed, tires into a trot and bolts again, and calms down out of sight, when its strolling
// resumes; a boar turns and strikes through the player's health paths.
#include "world/PreyAI.h"
#include "combat/RingScript.h"
#include "content/Content.h"
#include "content/GameData.h"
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
        game->CloseDailoge(); // the hunt begins
        Frames(1);
    }
    // An animal of `species` `distance` ahead of the player, noticing at once what its radii let it.
    PreyAI* Ahead(const std::string& species, float distance) {
        Transform* t = game->player->transform();
        GameObject* animal =
            Instantiate(Resources::Load(species), t->position() + t->forward() * distance, t->rotation());
        auto* prey = animal->GetComponent<PreyAI>();
        prey->stalkReaction = 0.0f;
        return prey;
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

// For each species of the hunt data, the wolf moving at each gait at a distance between two of its
// radii: noticed by the gaits whose radius reaches that far, unnoticed by the others. The stalk
// radius lies inside the bite's reach and the walk radius outside it.
TEST_F(PreyAITest, EachSpeciesNoticesAStalkInsideTheReachAndAWalkOutsideIt) {
    const content::HuntData& hunt = content::GameData::Current().hunt;
    const float reach = game->player->GetComponent<animal::AnimalController>()->biteReach;
    EXPECT_FLOAT_EQ(reach, hunt.hunter.biteReach);
    struct Gait {
        const char* name;
        glm::vec2 stick;
        bool stalk, run;
    } gaits[] = {
        {"stalk", {0, 1}, true, false}, {"walk", {0, 1}, false, false}, {"run", {0, 1}, false, true}};
    for (const content::PreySpecies& species : hunt.prey) {
        EXPECT_LT(species.noticeStalk, reach) << species.name;
        EXPECT_GT(species.noticeWalk, reach) << species.name;
        // Just inside the reach, between the walk and run radii, and beyond the run radius.
        const float at[] = {reach - 0.2f, 0.5f * (species.noticeWalk + species.noticeRun),
                            species.noticeRun + 2.0f};
        for (int band = 0; band < 3; ++band)
            for (int g = 0; g < 3; ++g) {
                PreyAI* prey = Ahead(species.name, at[band]);
                ASSERT_TRUE(prey) << species.name;
                prey->GetComponent<NavMeshAgent>()->SetEnabled(false);
                Destroy(prey->GetComponent<Quorl::Example::SimpleAI>());
                Input::SetKey(KeyCode::C, gaits[g].stalk);
                Move(gaits[g].run, 3);
                Input::SetKey(KeyCode::C, false);
                // Just inside the reach a stalk goes unnoticed and the others do not; between the walk
                // and run radii only a run is noticed; beyond the run radius nothing is.
                const bool noticed = band == 0 ? g > 0 : band == 1 ? g == 2 : false;
                EXPECT_EQ(prey->HasNoticed(), noticed)
                    << species.name << " " << gaits[g].name << " at " << at[band];
                Destroy(prey->gameObject());
                Frames(2);
            }
    }
}

// A wolf standing (or stalking) inside the stalk radius is noticed only after the stalk reaction:
// the moment its lunge has to land in.
TEST_F(PreyAITest, AQuietWolfCloseByIsNoticedAfterAMoment) {
    PreyAI* hare = Ahead("Hare", 1.0f);
    hare->stalkReaction = 0.3f;
    Frames(15);
    EXPECT_FALSE(hare->HasNoticed());
    Frames(6);
    EXPECT_TRUE(hare->HasNoticed());
}

// Flight comes in bursts: at the run speed while the breath lasts, then a trot until half of it is
// back, then another burst.
TEST_F(PreyAITest, AFleeingDeerTiresIntoATrotAndBoltsAgain) {
    PreyAI* deer = Ahead("Deer", 1.0f);
    deer->sightRadius = 1000.0f; // the wolf stays in sight all along
    Frames(2);
    ASSERT_EQ(deer->state(), PreyAI::State::Flee);
    auto* agent = deer->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, deer->runSpeed);
    EXPECT_LT(deer->trotSpeed, deer->runSpeed);
    Frames(int(deer->stamina * 60) + 5);
    EXPECT_TRUE(deer->isWinded());
    EXPECT_FLOAT_EQ(agent->speed, deer->trotSpeed);
    Frames(int(0.5f * deer->stamina / deer->recovery * 60) + 10);
    ASSERT_EQ(deer->state(), PreyAI::State::Flee);
    EXPECT_FALSE(deer->isWinded());
    EXPECT_FLOAT_EQ(agent->speed, deer->runSpeed);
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
