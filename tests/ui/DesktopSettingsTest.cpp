// The player's desktop settings: rebinding through the controls page (stored at once, swapping a
// taken key, reset), a bad stored binding, and pausing the hunt when the window loses focus.
#include "ui/DesktopSettings.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "tests/levels/MissionFixture.h"
#include "tests/ui/MenuFixture.h"
#include "ui/ControlsManager.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace {

class ControlsTest : public MenuFixture {
protected:
    void TearDown() override {
        // Bindings are static and a rebinding would reach the tests that follow, so the table is
        // restored before the menus come down.
        InputBindings::ResetToDefaults();
        MenuFixture::TearDown();
    }
    void OpenControls() {
        OpenMenu();
        Click(kMenu + "/Side/btnSettings");
        Click(kCard + "/tabControls");
    }
    // Down and up fall in separate frames so that the page sees a full press, and no key is left
    // held for the next step.
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    static inline const std::string kCard = "Settings(Clone)/Shade/Card";
    static inline const std::string kPage = kCard + "/PageControls";
};

// Walks one page through a plain rebinding, a swap, a gamepad slot, a cancelled wait and the
// reset. Each step builds on the bindings the previous one left.
TEST_F(ControlsTest, ARebindingIsStoredAtOnceSwapsATakenKeyAndResetRestoresTheTable) {
    OpenControls();
    EXPECT_EQ(TextAt(kPage + "/Jump/Key/Text"), "Space");
    Click(kPage + "/Jump/Key");
    EXPECT_EQ(TextAt(kPage + "/Jump/Key/Text"), "...");
    Press(KeyCode::K);
    EXPECT_EQ(TextAt(kPage + "/Jump/Key/Text"), "K");
    // Both slots are stored in one string, key first and gamepad button after the bar, so changing
    // the key writes the unchanged button along with it.
    EXPECT_EQ(PlayerPrefs::GetString("BindingJump"), "k|joystick button 0");
    // The game's Jump follows the new key and no longer the old one.
    Input::SetKey(KeyCode::K, true);
    Frames(1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // K is released in the same frame in which Space goes down, so Jump could now be held only
    // through the old key.
    Input::SetKey(KeyCode::K, false);
    Input::SetKey(KeyCode::Space, true);
    Frames(1);
    EXPECT_FALSE(Input::GetButton("Jump"));
    Input::SetKey(KeyCode::Space, false);

    // W belongs to Move forward: taking it for Jump hands Jump's K over.
    Click(kPage + "/Jump/Key");
    Press(KeyCode::W);
    EXPECT_EQ(TextAt(kPage + "/Jump/Key/Text"), "W");
    EXPECT_EQ(TextAt(kPage + "/MoveForward/Key/Text"), "K");
    // Move forward has no gamepad button, so the part after the bar is empty.
    EXPECT_EQ(PlayerPrefs::GetString("BindingMoveForward"), "k|");
    EXPECT_EQ(TextAt(kPage + "/txtHint"), "W is now Jump; Move forward moved to K") << "the swap is told";
    // A gamepad slot takes only gamepad buttons; Escape stops waiting and keeps the binding.
    Click(kPage + "/Run/Pad");
    // R is a keyboard key, so the gamepad slot ignores it and keeps waiting; the joystick button
    // that follows ends the wait.
    Press(KeyCode::R);
    EXPECT_EQ(TextAt(kPage + "/Run/Pad/Text"), "...");
    Press(KeyCode::JoystickButton5);
    EXPECT_EQ(TextAt(kPage + "/Run/Pad/Text"), "RB");
    Click(kPage + "/Bite/Key");
    Press(KeyCode::Escape);
    EXPECT_EQ(TextAt(kPage + "/Bite/Key/Text"), "J");

    Click(kPage + "/btnResetControls");
    EXPECT_EQ(TextAt(kPage + "/Jump/Key/Text"), "Space");
    EXPECT_EQ(TextAt(kPage + "/MoveForward/Key/Text"), "W");
    EXPECT_EQ(TextAt(kPage + "/Run/Pad/Text"), "LB");
    // The reset removes the stored entries instead of writing the defaults into them.
    EXPECT_FALSE(PlayerPrefs::HasKey("BindingJump"));
    EXPECT_FALSE(PlayerPrefs::HasKey("BindingMoveForward"));
}

TEST_F(ControlsTest, ABadStoredBindingKeepsTheDefaultWithAWarning) {
    // A binding is taken whole or not at all: in "k|left shift" the key is readable, yet Space
    // stays because the second half is wrong. An empty half means keep the default and gives no
    // warning, but a missing bar, as in "space", does.
    struct Case {
        const char* stored;
        KeyCode key, pad;
        bool warns;
    } cases[] = {
        {"k|joystick button 3", KeyCode::K, KeyCode::JoystickButton3, false},
        {"|", KeyCode::Space, KeyCode::JoystickButton0, false}, // nothing to change
        {"nonsense|", KeyCode::Space, KeyCode::JoystickButton0, true},
        {"joystick button 1|", KeyCode::Space, KeyCode::JoystickButton0, true}, // a pad button as the key
        {"k|left shift", KeyCode::Space, KeyCode::JoystickButton0, true},       // a key as the pad button
        {"space", KeyCode::Space, KeyCode::JoystickButton0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Debug::Mark();
        PlayerPrefs::SetString("BindingJump", c.stored);
        // Starts from the defaults and not from the current table: the first case sets K, and the
        // second, which changes nothing, is back at Space.
        DesktopSettings::ApplyStored();
        const InputBinding* jump = InputBindings::Find("Jump");
        EXPECT_EQ(jump->key, c.key);
        EXPECT_EQ(jump->pad, c.pad);
        EXPECT_EQ(Logged("the stored binding '" + std::string(c.stored) + "' of Jump cannot be read"),
                  c.warns);
    }
}

class FocusPauseTest : public MissionFixture {
protected:
    void TearDown() override {
        // Focus belongs to the whole application, so it is given back or the next test would start
        // out of focus.
        Application::SetFocused(true);
        MissionFixture::TearDown();
    }
};

TEST_F(FocusPauseTest, LosingFocusInAMissionOpensThePausePopupOnceAndOnlyWhenWanted) {
    Tree({{2}});
    Run();
    GamePlayUIHandler* hud = GamePlayUIHandler::Registered();
    ASSERT_NE(hud, nullptr);
    Application::SetFocused(false);
    Frames(1);
    ASSERT_TRUE(hud->pausePopup) << "the hunt stops while the player is away";
    Frames(1);
    // Time is slowed to a thousandth, not stopped, and this is read one frame after the popup was
    // first seen.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    // Kept to compare identity later: the same pointer means the popup was neither replaced nor
    // opened again.
    GameObject* popup = hud->pausePopup.get();
    // Coming back and leaving again while it is open opens no second one.
    Application::SetFocused(true);
    Frames(1);
    Application::SetFocused(false);
    Frames(1);
    EXPECT_EQ(hud->pausePopup.get(), popup);
    EXPECT_EQ(FindObjectsOfType<PopupHandler>().size(), 1u);
}

TEST_F(FocusPauseTest, WithTheOptionOffLosingFocusPausesNothing) {
    // Set before the mission runs, so the option is already off when the focus is lost.
    DesktopSettings::SetPauseOnFocusLoss(false);
    Tree({{2}});
    Run();
    Application::SetFocused(false);
    Frames(2);
    EXPECT_FALSE(GamePlayUIHandler::Registered()->pausePopup);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// Losing focus pauses a mission only: in the menus no popup opens and time keeps its normal speed.
TEST_F(ControlsTest, LosingFocusInTheMenusOpensNothing) {
    OpenMenu();
    Application::SetFocused(false);
    Frames(2);
    // Given back here because this fixture's TearDown restores the bindings but not the focus.
    Application::SetFocused(true);
    EXPECT_TRUE(Live(kMenu));
    EXPECT_FALSE(Live("Settings(Clone)"));
    EXPECT_TRUE(FindObjectsOfType<PopupHandler>().empty());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
