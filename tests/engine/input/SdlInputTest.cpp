// SDL events reach Input as the game reads it: keys, the mouse in bottom-left screen pixels and
// its relative motion, and gamepads (plugged in and out while running) on the game's buttons and axes.
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void NextFrame() {
    Input::BeginFrame(1.0f / 60.0f);
}

SDL_Event Key(SDL_Keycode k, bool down) {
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
    click.button.x = 100, click.button.y = 50;
    in.HandleEvent(click, window, 2.0f);
    NextFrame();
    EXPECT_TRUE(Input::GetKeyDown("w"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(200.0f, 1100.0f)) << "drawable pixels from the bottom left";
    EXPECT_GT(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_LT(Input::GetAxisRaw("Mouse Y"), 0.0f) << "moving down is negative";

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

// A virtual gamepad driven through SDL itself, hot-plugged while the input runs.
class SdlGamepad : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        Input::ResetAll();
    }
    void TearDown() override {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        Pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        Input::ResetAll();
    }
    void Pump() {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            in.HandleEvent(e, {800, 600});
        NextFrame();
    }
    void Plug() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        Pump();
    }
    SdlInput in;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlGamepad, ButtonsAndSticksMapToTheGamesInputAndUnpluggingLetsGo) {
    Plug();
    ASSERT_EQ(in.gamepadCount(), 1);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_RIGHTX, -20000);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetActionDown("Pause")) << "Start pauses";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_LT(Input::GetAxisRaw("Mouse X"), -0.5f) << "the right stick looks around";

    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 1);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "X fires";
    SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, 0);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "so does the right trigger";

    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    Pump();
    EXPECT_EQ(in.gamepadCount(), 0);
    EXPECT_FALSE(Input::GetAction("Pause"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

} // namespace
