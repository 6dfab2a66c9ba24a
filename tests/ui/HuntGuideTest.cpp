// The HUD's guidance in the shipped mission scene: the objective and its kill counter follow the
// kills, the mission text ends with the objective and the controls of the device used last, the
// hunt starts facing the nearest hunted animal, markers show the ones on screen and the edge arrow
// points at the nearest one off screen.
#include "ui/HuntGuide.h"

#include "combat/StatusC.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Screen.h"
#include "levels/GamePlay.h"
#include "tests/GameFixture.h"
#include "world/PreyAI.h"
#include "world/SimpleAI.h"

using namespace engine;

namespace {

TEST(HuntGuideCounter, CountsEachSpeciesOfTheMissionsListInItsOrder) {
    struct Case {
        std::vector<std::string> animals;
        std::map<std::string, int> killed;
        const char* expected;
    } cases[] = {
        {{"Hare"}, {}, "Hare 0/1"},
        {{"Hare"}, {{"Hare", 1}}, "Hare 1/1"},
        {{"Hare", "Deer", "Hare"}, {{"Hare", 1}}, "Hare 1/2    Deer 0/1"},
        {{"Boar", "Deer"}, {{"Deer", 3}, {"Fox", 1}}, "Boar 0/1    Deer 1/1"}, // never past the list
    };
    for (const Case& c : cases)
        EXPECT_EQ(HuntGuide::CounterText(c.animals, c.killed), c.expected);
}

class HuntGuideTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        EnterMission();
        game = GamePlay::Registered();
        ASSERT_TRUE(game && game->player);
        guide = FindObjectOfType<HuntGuide>();
        ASSERT_TRUE(guide);
    }
    // A hunted hare that stays where it is put, `distance` away at `bearing` degrees right of the
    // view.
    PreyAI* Hare(float distance, float bearing) {
        Transform* cam = GameObject::FindWithTag("MainCamera")->transform();
        Vector3 forward = cam->forward();
        forward.y = 0.0f;
        const Vector3 dir = Mathf::Euler(Vector3(0, bearing, 0)) * glm::normalize(forward);
        GameObject* hare =
            Instantiate(Resources::Load("Hare"), game->player->transform()->position() + dir * distance,
                        Quaternion(1, 0, 0, 0));
        Destroy(hare->GetComponent<Quorl::Example::SimpleAI>());
        hare->GetComponent<PreyAI>()->SetEnabled(false);
        return hare->GetComponent<PreyAI>();
    }
    GamePlay* game = nullptr;
    HuntGuide* guide = nullptr;
};

TEST_F(HuntGuideTest, TheMissionTextEndsWithTheObjectiveAndTheControlsOfTheDeviceUsedLast) {
    Frames(1);
    const std::string& text = game->DailogText->text;
    EXPECT_NE(text.find("\n\nObjective: Hunt a hare."), std::string::npos) << text;
    EXPECT_NE(text.find("hold C: stalk"), std::string::npos) << text;
    Input::SetKey(KeyCode::JoystickButton6, true); // any pad button
    Frames(2);
    Input::SetKey(KeyCode::JoystickButton6, false);
    EXPECT_NE(game->DailogText->text.find("Left stick: move   hold RB: stalk   hold LB: run   X: bite"),
              std::string::npos)
        << game->DailogText->text;
    EXPECT_EQ(game->DailogText->text.find("hold C"), std::string::npos);
}

TEST_F(HuntGuideTest, TheHuntStartsFacingTheNearestAnimalAndTheCounterFollowsTheKill) {
    EXPECT_EQ(guide->objective->text, "Hunt a hare");
    EXPECT_EQ(guide->counter->text, "Hare 0/1");
    game->CloseDailoge();
    Frames(3);
    std::vector<PreyAI*> hunted = HuntGuide::Hunted();
    ASSERT_EQ(hunted.size(), 1u);
    const Vector3 to = hunted[0]->transform()->position() - game->player->transform()->position();
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(game->player->transform()->eulerAngles().y,
                                          std::atan2(to.x, to.z) * Mathf::Rad2Deg)),
              2.0f);
    Vector3 view = GameObject::FindWithTag("MainCamera")->transform()->forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(view.x, view.z)), glm::normalize(glm::vec2(to.x, to.z))),
              0.95f)
        << "the camera is behind the wolf, looking the same way";

    hunted[0]->GetComponent<StatusC>()->OnDamage(1000, 0);
    Frames(2);
    EXPECT_EQ(guide->counter->text, "Hare 1/1");
}

TEST_F(HuntGuideTest, MarkersShowTheAnimalsOnScreenAndTheArrowPointsAtTheNearestOffScreen) {
    game->CloseDailoge();
    Frames(2);
    for (PreyAI* p : HuntGuide::Hunted())
        Destroy(p->gameObject()); // the mission's own hare, wherever it is
    Frames(2);
    struct Case {
        std::vector<std::pair<float, float>> hares; // distance, bearing
        int markers;
        float arrowAngle; // degrees clockwise from up; NaN: no arrow
    } cases[] = {
        {{{15.0f, 0.0f}}, 1, NAN},
        {{{15.0f, 0.0f}, {20.0f, -8.0f}}, 2, NAN},
        {{{12.0f, 90.0f}, {30.0f, -90.0f}}, 0, 90.0f}, // the nearer, to the right
        {{{12.0f, 180.0f}}, 0, 180.0f},                // behind: the arrow points down
        {{{25.0f, 90.0f}, {10.0f, -100.0f}}, 0, -90.0f},
    };
    for (const Case& c : cases) {
        std::vector<PreyAI*> hares;
        for (auto [distance, bearing] : c.hares)
            hares.push_back(Hare(distance, bearing));
        Frames(2);
        EXPECT_EQ(guide->markersShown(), c.markers);
        EXPECT_EQ(guide->arrowShown(), !std::isnan(c.arrowAngle));
        if (!std::isnan(c.arrowAngle)) {
            EXPECT_LT(std::fabs(Mathf::DeltaAngle(guide->arrowAngle(), c.arrowAngle)), 25.0f)
                << guide->arrowAngle();
        }
        for (PreyAI* h : hares)
            Destroy(h->gameObject());
        Frames(2);
    }
}

} // namespace
