// Modal layers: under the top layer nothing is reachable by pointer, navigation, Submit or a
// scripted click; a layer that captures input hides every key, button and axis from the game
// (and the press that closes it from the screen beneath); Escape presses its cancel button.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/ModalLayer.h"

namespace engine::test {
namespace {

// Reads the input as game code does, each frame.
class GameReader : public Behaviour {
    KES_COMPONENT(GameReader, Behaviour)
public:
    int escapes = 0, submits = 0, jumps = 0, heldFrames = 0;
    float horizontal = 0.0f;
    void Update() override {
        escapes += Input::GetKeyDown(KeyCode::Escape) ? 1 : 0;
        submits += Input::GetButtonDown("Submit") ? 1 : 0;
        jumps += Input::GetActionDown("Jump") ? 1 : 0;
        heldFrames += Input::GetKey(KeyCode::Return) ? 1 : 0;
        horizontal += std::abs(Input::GetAxis("Horizontal"));
    }
};

class UiModal : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es = MakeEventSystem();
        screen = MakeCanvas("Screen", 0);
        rate = Widget<Button>("btnRate", screen->transform(), {100, 500, 200, 60});
        exit = Widget<Button>("btnExit", screen->transform(), {100, 400, 200, 60});
        rate->onClick.Subscribe("rate", [this] { log += "rate "; });
        exit->onClick.Subscribe("exit", [this] { log += "exit "; });
        reader = GameObject::Create("Game")->AddComponent<GameReader>();
    }
    // A full-screen layer over the screen with one button in its corner.
    ModalLayer* OpenLayer(bool captures) {
        GameObject* root = MakeCanvas("Ad", 1000);
        Widget<Image>("Shade", root->transform(), {0, 0, 1280, 720});
        close = Widget<Button>("btnClose", root->transform(), {1100, 640, 150, 56});
        close->onClick.Subscribe("close", [this, root] {
            log += "close ";
            root->SetActive(false);
        });
        // Set up before it opens, as a layer takes hold when enabled.
        root->SetActive(false);
        auto* layer = root->AddComponent<ModalLayer>();
        layer->capturesInput = captures;
        layer->cancelButton = close;
        layer->firstSelected = close;
        root->SetActive(true);
        return layer;
    }
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }

    EventSystem* es = nullptr;
    GameObject* screen = nullptr;
    Button *rate = nullptr, *exit = nullptr, *close = nullptr;
    GameReader* reader = nullptr;
    std::string log;
};

TEST_F(UiModal, NothingBeneathTheLayerIsReachable) {
    Frames(1);
    ModalLayer* layer = OpenLayer(false);
    // The pointer: a click where a screen button lies goes nowhere.
    es->PointerDown({150, 520});
    es->PointerUp({150, 520});
    // A script may still click beneath a layer that leaves the input to the game.
    EXPECT_TRUE(ui::Click(exit).ok);
    // Navigation from nothing starts on the layer and stays there; Submit presses its button.
    EXPECT_TRUE(ui::Navigate(MoveDirection::Down));
    EXPECT_EQ(es->currentSelectedGameObject(), close->gameObject());
    EXPECT_FALSE(ui::Navigate(MoveDirection::Down));
    EXPECT_FALSE(ui::Navigate(MoveDirection::Left));
    // Under a layer that captures input, it is refused, with the layer named.
    layer->capturesInput = true;
    ClickResult beneath = ui::Click(rate);
    EXPECT_FALSE(beneath.ok);
    EXPECT_NE(beneath.reason.find("\"Ad\""), std::string::npos) << beneath.reason;
    EXPECT_TRUE(ui::Submit().ok);
    EXPECT_EQ(log, "exit close ");
    // Gone, the screen is reachable again.
    EXPECT_TRUE(ui::Click(rate).ok);
    EXPECT_EQ(log, "exit close rate ");
}

TEST_F(UiModal, ASelectionBeneathIsSetAsideAndComesBack) {
    ui::Navigate(MoveDirection::Down);
    ui::Navigate(MoveDirection::Down);
    ASSERT_EQ(es->currentSelectedGameObject(), exit->gameObject());
    OpenLayer(true);
    // Submit while the layer is up never presses the widget that was selected beneath it.
    EXPECT_EQ(es->currentSelectedGameObject(), close->gameObject()) << "the gamepad user starts on the layer";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(es->currentSelectedGameObject(), close->gameObject());
    Press(KeyCode::Return);
    EXPECT_EQ(log, "close ");
    EXPECT_EQ(es->currentSelectedGameObject(), exit->gameObject());
    EXPECT_TRUE(es->selectedByNavigation());
}

TEST_F(UiModal, ACapturingLayerTakesEveryKeyButtonAndAxisFromTheGame) {
    ModalLayer* layer = OpenLayer(true);
    Frames(1);
    EXPECT_TRUE(Input::captured());
    // Arrows, Return, Escape, the gamepad's A and the stick reach the layer only.
    Input::SetGamepadAxes({1.0f, 0.0f}, {0.0f, 0.0f}, 0.0f);
    Press(KeyCode::JoystickButton0);
    Press(KeyCode::RightArrow);
    Input::SetGamepadAxes({0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f);
    EXPECT_EQ(reader->submits + reader->jumps + reader->escapes, 0);
    EXPECT_EQ(reader->horizontal, 0.0f);
    // Escape acts on the layer: it presses the cancel button, and the game never sees it.
    Press(KeyCode::Escape);
    EXPECT_EQ(log, "close ");
    EXPECT_EQ(reader->escapes, 0);
    EXPECT_FALSE(layer->isActiveAndEnabled());
    EXPECT_FALSE(Input::captured());
    // The game has its input back.
    Press(KeyCode::Escape);
    EXPECT_EQ(reader->escapes, 1);
}

TEST_F(UiModal, ThePressThatClosesTheLayerDoesNotReachTheGame) {
    OpenLayer(true);
    Frames(1);
    ui::Navigate(MoveDirection::Down); // the close button, as a gamepad user sees it
    // Return closes the layer on its way down; held on, the game still does not see it.
    Input::SetKey(KeyCode::Return, true);
    Frames(3);
    EXPECT_EQ(log, "close ");
    EXPECT_EQ(reader->submits, 0);
    EXPECT_EQ(reader->heldFrames, 0);
    Input::SetKey(KeyCode::Return, false);
    Frames(1);
    Press(KeyCode::Return);
    EXPECT_EQ(reader->submits, 1);
}

} // namespace
} // namespace engine::test
