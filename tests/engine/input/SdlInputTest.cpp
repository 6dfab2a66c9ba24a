// SDL events reach Input as the game reads it: keys, the mouse in bottom-left screen pixels and
// its relative motion, and gamepads (plugged in and out while running) on the game's buttons and axes.
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Debug.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Feeds SDL events into an SdlInput and checks what the static Input then reports. Keyboard, mouse
// and focus events are built by hand, while those of virtual pads are raised by SDL and handed on
// by Pump. Either way the result is read after NextFrame, which starts an input frame of a
// sixtieth of a second with no Engine involved. Input is shared by the whole process, so tests
// reset it before and after, and the gamepad fixture keeps a list of its open pads so that
// TearDown can close and detach them.
void NextFrame() {
    Input::BeginFrame(1.0f / 60.0f);
}

SDL_Event Key(SDL_Keycode k, bool down) {
    // Zeroing the event leaves the unset fields at 0, among them the repeat flag, so a press
    // counts as a first press and not as auto-repeat.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

TEST(SdlInput, KeysAndTheMouseFeedInput) {
    Input::ResetAll();
    SdlInput in;
    const glm::ivec2 window{800, 600};
    in.HandleEvent(Key(SDLK_w, true), window);
    in.HandleEvent(Key(SDLK_SPACE, true), window);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100, motion.motion.y = 50, motion.motion.xrel = 4, motion.motion.yrel = 3;
    in.HandleEvent(motion, window, 2.0f);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // The click carries the same position as the motion, so the position check below holds
    // whichever of the two events sets it last.
    click.button.x = 100, click.button.y = 50;
    in.HandleEvent(click, window, 2.0f);
    NextFrame();
    EXPECT_TRUE(Input::GetKeyDown("w"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    // SDL counts y from the top in window units, so the scale of 2 gives x = 100 * 2 = 200 and y =
    // (600 - 50) * 2 = 1100.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200.0f, 1100.0f)) << "drawable pixels from the bottom left";
    EXPECT_GT(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_LT(Input::GetAxisRaw("Mouse Y"), 0.0f) << "moving down is negative";

    // Only W is released. Space stays down so that the loss of focus has something to let go of.
    in.HandleEvent(Key(SDLK_w, false), window);
    NextFrame();
    EXPECT_TRUE(Input::GetKeyUp("w"));
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "motion counts for one frame";
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.HandleEvent(focus, window);
    NextFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "losing focus lets go of everything";
    Input::ResetAll();
}

// Virtual gamepads driven through SDL itself (its virtual joystick driver needs no hardware and no
// display), hot-plugged while the input runs.
class SdlGamepad : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running without the subsystem that
        // virtual pads need.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        Input::ResetAll();
        Debug::SetConsoleLevel(spdlog::level::off);
        // Logged looks only at lines after this mark, so messages from earlier tests cannot
        // satisfy it. Turning the console off must not stop those lines from being collected.
        Debug::Mark();
    }
    void TearDown() override {
        for (auto& [index, joystick] : pads_) {
            SDL_JoystickClose(joystick);
            // The first member of each pair is an instance id, not a device index. Detaching needs
            // the current index, which shifts as other pads go, so it is looked up each time.
            SDL_JoystickDetachVirtual(IndexOf(index));
        }
        pads_.clear();
        // Delivers the removal events to the SdlInput while the subsystem is still running.
        Pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        Input::ResetAll();
    }
    void Pump() {
        // The updates turn the state set on virtual pads into events, the loop drains them, and
        // NextFrame then makes them readable. A frame started before the drain would show the
        // changes one Pump late.
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            in.HandleEvent(e, {800, 600});
        NextFrame();
    }
    // Plugs in a pad with the standard layout; returns its joystick.
    SDL_Joystick* Plug(const char* name = "Test Pad") {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // All the controller axes and buttons are offered, so the tests can pass SDL_CONTROLLER
        // constants as plain joystick axis and button numbers.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        // ASSERT cannot be used in a function that returns a value, so failures here do not stop
        // the test. Callers have to check the returned pointer themselves.
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        if (joystick) pads_.emplace_back(SDL_JoystickInstanceID(joystick), joystick);
        // Delivers the connection event and starts a frame, so the pad is already counted when
        // Plug returns.
        Pump();
        return joystick;
    }
    void Unplug(SDL_Joystick* joystick) {
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
            if (it->second == joystick) {
                const int index = IndexOf(it->first);
                SDL_JoystickClose(joystick);
                SDL_JoystickDetachVirtual(index);
                pads_.erase(it);
                // The erase has invalidated the iterator, so the loop must not advance it.
                break;
            }
        // Hands on the removal event and starts a frame, so callers can check at once that
        // everything was let go.
        Pump();
    }
    // Maps a lasting instance id to the present device index, or -1 when no attached device has
    // it.
    static int IndexOf(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }
    static bool Logged(const std::string& text) {
        for (const std::string& line : Debug::LinesSinceMark())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Built together with the fixture, before SetUp starts the subsystem, so its constructor
    // cannot count on SDL being ready. Each test gets a new one with no pads.
    SdlInput in;
    std::vector<std::pair<SDL_JoystickID, SDL_Joystick*>> pads_;
};

TEST_F(SdlGamepad, ButtonsAndSticksMapToTheGamesInputAndUnpluggingLetsGo) {
    SDL_Joystick* joystick_ = Plug();
    ASSERT_TRUE(joystick_);
    ASSERT_EQ(in.gamepadCount(), 1);
    EXPECT_TRUE(Logged("Gamepad connected: Test Pad"));
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up
    // About -0.61 of full travel, enough to pass the -0.5 limit below.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTX, -20000);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetActionDown("Pause")) << "Start pauses";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_LT(Input::GetAxisRaw("Mouse X"), -0.5f) << "the right stick looks around";

    // A is swapped for X within one frame. Start and both sticks stay as they are, so that
    // unplugging later has held input to release.
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 1);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "X fires";
    // X is let go in the same frame as the trigger is pulled. Fire1 was held the frame before, yet
    // the new source must still give a down edge.
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 0);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "so does the right trigger";

    // Start, the sticks and the right trigger are still held here, so the pad's removal alone has
    // to clear them.
    Unplug(joystick_);
    EXPECT_EQ(in.gamepadCount(), 0);
    EXPECT_TRUE(Logged("Gamepad disconnected"));
    EXPECT_FALSE(Input::GetAction("Pause"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(SdlGamepad, EachButtonReachesItsKeyAndLetsGoOfIt) {
    SDL_Joystick* pad = Plug();
    ASSERT_TRUE(pad);
    const struct {
        SDL_GameControllerButton button;
        KeyCode key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::JoystickButton0},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::JoystickButton1},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::JoystickButton2},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::JoystickButton3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::JoystickButton4},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::JoystickButton5},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::JoystickButton6},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::JoystickButton7},
        // The D-pad moves through menus as the arrow keys do.
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        SDL_JoystickSetVirtualButton(pad, c.button, 1);
        Pump();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        SDL_JoystickSetVirtualButton(pad, c.button, 0);
        Pump();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        // Shows that the button left no other key down, and gives the next case a clean start.
        EXPECT_FALSE(Input::anyKey());
    }
}

TEST_F(SdlGamepad, SticksAndTriggersMapToTheAxesWithUpPositive) {
    SDL_Joystick* pad = Plug();
    ASSERT_TRUE(pad);
    const struct {
        SDL_GameControllerAxis axis;
        Sint16 value;
        const char* gameAxis;
        float expected;
    } cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Horizontal", -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, "Horizontal", 0.5f},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, "Vertical", -1.0f}, // pulled back
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Mouse X", 1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32767, "Mouse Y", 1.0f}, // looking up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SDL_GameControllerGetStringForAxis(c.axis)) + " " + std::to_string(c.value));
        SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
        Pump();
        const float read = Input::GetAxisRaw(c.gameAxis);
        // The expected value fixes the sign and a minimum size, not an exact reading: for 0.5 a
        // reading of 0.49 or more passes. That leaves room for axes with a scale of their own.
        EXPECT_EQ(read > 0, c.expected > 0);
        EXPECT_GE(std::abs(read), std::abs(c.expected) - 0.01f);
        // Returned to the centre because the next case may use the same stick, as the first two
        // do.
        SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
        Pump();
        EXPECT_EQ(Input::GetAxisRaw(c.gameAxis), 0.0f) << "back at rest";
    }
    // The right trigger fires from half way; the left one is not used.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Pump();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Pump();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(SdlGamepad, TwoPadsPluggedInAndOutWhileRunning) {
    SDL_Joystick* first = Plug("First Pad");
    SDL_Joystick* second = Plug("Second Pad");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(in.gamepadCount(), 2);
    EXPECT_TRUE(Logged("Gamepad connected: Second Pad"));
    // The sticks are at about -0.92 and 0.24. Adding them would give about -0.67 and miss the -0.8
    // limit, so the larger deflection has to win outright.
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 8000);
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
    // Both pads hold the button that stands for one shared key, so that key must stay down until
    // the last holder lets go.
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    EXPECT_LT(Input::GetAxisRaw("Horizontal"), -0.8f) << "the stick pushed furthest wins, whichever pad";
    EXPECT_TRUE(Input::GetButton("Jump"));
    // The first pad goes: its stick and its button let go, the second pad's stay.
    Unplug(first);
    EXPECT_EQ(in.gamepadCount(), 1);
    EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.2f);
    EXPECT_TRUE(Input::GetButton("Jump")) << "still held on the second pad";
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 0);
    Pump();
    EXPECT_FALSE(Input::GetButton("Jump"));
    // Plugged in again, a pad works at once.
    SDL_Joystick* again = Plug("First Pad");
    ASSERT_TRUE(again);
    EXPECT_EQ(in.gamepadCount(), 2);
    SDL_JoystickSetVirtualButton(again, SDL_CONTROLLER_BUTTON_X, 1);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

} // namespace
