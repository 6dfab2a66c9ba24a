// The immediate-mode GUI: what OnGUI draws is recorded for the frame, and buttons see clicks.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/GUI.h"

namespace engine::test {
namespace {

// Draws a small HUD while `draw` is set, and remembers in which frames its button was clicked.
class Hud : public Behaviour {
    KES_COMPONENT(Hud, Behaviour)
public:
    bool draw = true;
    std::vector<int64_t> clickedFrames;
    void OnGUI() override {
        if (!draw) return;
        GUI::Label(Rect(10, 10, 200, 30), "Score 120");
        GUI::color = glm::vec4(1, 0, 0, 1);
        GUI::depth = 2;
        GUI::DrawTexture(Rect(0, 0, 64, 64), "crosshair", glm::vec4(1, 1, 1, 0.5f));
        if (GUI::Button(Rect(1100, 20, 160, 40), "Pause")) clickedFrames.push_back(Time::frameCount());
        // A second button under the same spot: the first one took the click.
        if (GUI::Button(Rect(1100, 20, 160, 40), "Shadow")) clickedFrames.push_back(-1);
        GUI::color = glm::vec4(1);
        GUI::depth = 0;
    }
};

class UiGui : public UiTest {};

TEST_F(UiGui, OnGuiCallsAreRecordedForTheirFrameOnly) {
    Hud* hud = GameObject::Create("Hud")->AddComponent<Hud>();
    Frames(2); // the second frame draws over a list that the first one filled
    const auto& cmds = GUI::commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, GUICommand::Kind::Label);
    EXPECT_EQ(cmds[0].text, "Score 120");
    EXPECT_EQ(cmds[0].color, glm::vec4(1));
    EXPECT_EQ(cmds[0].depth, 0);
    EXPECT_EQ(cmds[1].kind, GUICommand::Kind::Texture);
    EXPECT_EQ(cmds[1].texture, "crosshair");
    EXPECT_EQ(cmds[1].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(cmds[1].depth, 2);
    EXPECT_EQ(cmds[2].kind, GUICommand::Kind::Button);
    EXPECT_EQ(cmds[2].rect, Rect(1100, 20, 160, 40));

    hud->draw = false;
    Frames(1);
    EXPECT_TRUE(GUI::commands().empty());

    // A new frame's list also forgets the tint and depth left by the last one.
    GUI::color = glm::vec4(0, 1, 0, 1);
    GUI::depth = 7;
    GUI::BeginFrame();
    EXPECT_EQ(GUI::color, glm::vec4(1));
    EXPECT_EQ(GUI::depth, 0);
}

TEST_F(UiGui, PointerReleaseClicksGuiButtonsInTopLeftCoordinates) {
    Hud* hud = GameObject::Create("Hud")->AddComponent<Hud>();
    EventSystem* es = MakeEventSystem();
    Frames(1);
    // (1180, 680) from the bottom left is (1180, 40) from the top left: inside "Pause".
    es->PointerDown({1180, 680});
    es->PointerUp({1180, 680});
    Frames(2);
    ASSERT_EQ(hud->clickedFrames.size(), 1u);
    EXPECT_EQ(hud->clickedFrames[0], Time::frameCount() - 1);

    es->PointerUp({1180, 20}); // bottom of the screen: misses
    Frames(1);
    EXPECT_EQ(hud->clickedFrames.size(), 1u);
}

} // namespace
} // namespace engine::test
