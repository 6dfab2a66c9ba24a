// Experience for the player: given once to the status of the object tagged "Player", and nothing
// when there is no such object or it has no status.
#include "combat/GainEXPC.h"
#include "combat/StatusC.h"
#include "tests/combat/HuntedAnimalsFixture.h"

using namespace engine;

namespace {

using GainEXPCTest = HuntedAnimalsFixture;

TEST_F(GainEXPCTest, GivesThePlayerItsExperienceOnceOnTheFirstFrame) {
    StatusC* bystander = GameObject::Create("Bystander")->AddComponent<StatusC>();
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    StatusC* status = player->AddComponent<StatusC>();
    GameObject::Create("Reward")->AddComponent<GainEXPC>()->expGain = 35;
    Frames(1);
    EXPECT_EQ(status->exp, 35);
    Frames(30);
    EXPECT_EQ(status->exp, 35) << "only the first frame gives experience";
    EXPECT_EQ(bystander->exp, 0) << "an untagged status gets nothing";
}

TEST_F(GainEXPCTest, WithoutATaggedPlayerOrItsStatusNothingHappens) {
    GameObject::Create("Reward")->AddComponent<GainEXPC>();
    StatusC* untagged = GameObject::Create("Player")->AddComponent<StatusC>(); // named, not tagged
    Frames(1);
    EXPECT_EQ(untagged->exp, 0);

    GameObject::Create("Bare Player")->SetTag("Player");
    GameObject::Create("Reward 2")->AddComponent<GainEXPC>();
    Frames(1); // a tagged player without a status is skipped, not dereferenced
    EXPECT_EQ(untagged->exp, 0);
}

} // namespace
