// The whole game on a gamepad alone: from a fresh install's privacy notice through the menus to a
// won first mission and back to the menu, with the D-pad to choose, A to press and the sticks and
// buttons of the hunt, on SDL's virtual joystick fed through the game's own SDL input, and the
// ads at their shipped fill closed on the pad as they come. No key or mouse is touched.
#include "ads/AdsSettings.h"
#include "app/Subsystems.h"
#include "content/Content.h"
#include "content/GameData.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/FallbackAdNetwork.h"
#include "sdk/ads/PrimaryAdNetwork.h"
#include "state/GlobalValue.h"
#include "state/MapsData.h"
#include "tests/e2e/HuntDriver.h"
#include "tests/engine/platform/TempDir.h"
#include "ui/PopupHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;

namespace {

// A standard pad on SDL's virtual joystick: the hunt's stick and buttons, and single presses of
// the D-pad and the face buttons for the menus.
class Pad final : public hunt_test::Presser {
public:
    // Any failure here, in starting SDL or in attaching or opening the device, leaves joystick_
    // null. Apply and Button then do nothing, so the test checks ok() before it relies on a press.
    Pad() {
        // Without this hint SDL drops joystick input while no window of the program has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Menu Pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        // Drains the events raised by attaching, so the game's input hears of the new device
        // before the first press.
        Pump();
    }
    ~Pad() override {
        if (joystick_) {
            // Releases the stick and buttons and pumps while the device is still open, so that
            // nothing stays held in the game's input.
            Apply(hunt_test::Controls{});
            Pump();
            // The instance id has to be read before the close. Device indices can shift as devices
            // come and go, so the loop below finds the one to detach by this id.
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
            SDL_JoystickClose(joystick_);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            Pump();
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        Input::ResetAll();
    }
    bool ok() const { return joystick_ != nullptr; }
    void Apply(const hunt_test::Controls& c) override {
        if (!joystick_) return;
        int x = 0, y = 0;
        if (c.direction >= 0) {
            // Direction 0 is up and each step turns 45° clockwise. SDL's y grows downward, hence
            // the minus on the cosine: direction 2 gives 90°, so x = 32767 and y = 0; direction 1
            // gives x = 23170 and y = -23170.
            const float a = float(c.direction) * 45.0f * Mathf::Deg2Rad;
            x = int(std::lround(std::sin(a) * 32767.0f));
            y = int(std::lround(-std::cos(a) * 32767.0f));
        }
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y));
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, c.run);
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, c.stalk);
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, c.bite);
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, c.submit);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        if (joystick_) SDL_JoystickSetVirtualButton(joystick_, button, down);
    }
    // The virtual setters only store state. The update calls turn it into events, and the loop
    // hands each one to the game's SDL input, so a press has no effect until the next pump.
    void Pump() override {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            in_.HandleEvent(e, {1280, 720});
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SdlInput in_;
};

class GamepadFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleLevel(spdlog::level::off);
        std::string error;
        // An empty temporary folder stands in for a fresh install, which is why the test meets the
        // privacy notice first. A failed assertion here returns from SetUp, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(PlayerPrefs::Open(data_.path(), &error) &&
                    Application::SetDataFolder(data_.path(), &error))
            << error;
        engine_ = std::make_unique<Engine>();
        InstallSubsystems(*engine_);
        content::RegisterAll(*engine_);
        Random::InitState(7);
        // The ads as shipped, their draws seeded as a headless run seeds them.
        AdsSettings ads = content::GameData::Current().ads;
        ads.first.network.seed = 7;
        ads.second.network.seed = 8;
        sdk::PrimaryAdNetwork::Configure(ads.first.network, ads.first.appId);
        sdk::FallbackAdNetwork::Configure(ads.second.network, {ads.second.rewardedVideoPlacement});
        pad_ = std::make_unique<Pad>();
        engine_->LoadSceneNow(content::kMainMenuScene);
        Frames(5);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so both pointers may still
        // be null here, which reset() accepts. The pad goes first, because its destructor still
        // pumps and resets the input.
        pad_.reset();
        engine_.reset();
        sdk::PrimaryAdNetwork::Shutdown();
        sdk::FallbackAdNetwork::Shutdown();
        PlayerPrefs::Close();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Pumping comes before the tick so that the frame sees the input set just before it.
            pad_->Pump();
            engine_->Tick(1.0 / 60.0);
        }
    }
    // Holds the button for two frames and leaves it up for two, so a second tap of the same button
    // arrives as a new press and not as one long hold. Each tap costs four frames.
    void Tap(SDL_GameControllerButton button) {
        pad_->Button(button, true);
        Frames(2);
        pad_->Button(button, false);
        Frames(2);
    }
    // Null unless the selection was made by navigation, so a selection that came about in another
    // way does not count as reached.
    static GameObject* Selected() {
        EventSystem* es = EventSystem::current();
        return es && es->selectedByNavigation() ? es->currentSelectedGameObject() : nullptr;
    }
    // Moves the selection onto `target` with the D-pad, reading the screen as a player does: a
    // press toward it, up and down first.
    ::testing::AssertionResult SelectWithDpad(const std::string& path) {
        for (int presses = 0; presses < 24; ++presses) {
            // Looked up afresh for every press, since the frames run by a tap may change what is
            // on screen.
            GameObject* target = FindByPath(path, false);
            if (!target) return ::testing::AssertionFailure() << path << " is not on screen";
            GameObject* at = Selected();
            if (at == target) return ::testing::AssertionSuccess();
            // With nothing selected yet there is no offset to steer by, so a press down is used to
            // bring up a first selection.
            SDL_GameControllerButton press = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            if (at) {
                const glm::vec2 d = target->GetComponent<RectTransform>()->GetScreenRect().center() -
                                    at->GetComponent<RectTransform>()->GetScreenRect().center();
                // Rows are matched before columns, and centres within 4 units in height count as
                // one row. The rectangles' y grows upward: a target at d = (100, -60) takes Down
                // until the heights agree, then Right.
                if (std::fabs(d.y) > 4.0f)
                    press = d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
                else
                    press = d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            }
            Tap(press);
        }
        GameObject* at = Selected();
        return ::testing::AssertionFailure() << "the D-pad did not reach " << path << " (at "
                                             << (at ? at->transform()->Path() : "nothing") << ")";
    }
    ::testing::AssertionResult Press(const std::string& path) {
        ::testing::AssertionResult reached = SelectWithDpad(path);
        if (reached) Tap(SDL_CONTROLLER_BUTTON_A);
        return reached;
    }
    // The ads that come, closed on the pad: an interstitial at once, a video once watched.
    void CloseAds(int settleFrames = 90) {
        // Counts frames in a row without an ad and returns after settleFrames of them, so an ad
        // that shows up late is still caught.
        for (int frame = 0; frame < settleFrames; ++frame) {
            if (sdk::AdOverlay* ad = sdk::AdOverlay::Current()) {
                // A rewarded video is run on until it counts as watched; only then is its close
                // button sought.
                while (ad->options().rewarded && !ad->watched())
                    Frames(10);
                // A failed assertion leaves only this helper: the failure is recorded, but the
                // calling test carries on.
                ASSERT_TRUE(Press(std::string(sdk::AdOverlay::kName) + "/Screen/btnClose"));
                ++adsClosed;
                // The count starts over after an ad, at 1 once the loop has incremented it. With
                // settleFrames = 1, as in the hunt, the helper therefore returns right after
                // closing the ad.
                frame = 0;
                continue;
            }
            Frames(1);
        }
    }
    // The condition is tested before each frame and once more at the end, so it must be free of
    // side effects. With frames = 1200 it waits at most 20 seconds of game time.
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        return done();
    }

    // Declared first and so destroyed last, which keeps the folder in place for as long as the
    // engine and pad exist.
    engine::test::TempDir data_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Pad> pad_;
    int adsClosed = 0;
};

TEST_F(GamepadFlow, FromThePrivacyNoticeToAWonMissionAndBackOnThePadAlone) {
    ASSERT_TRUE(pad_->ok()) << "SDL's virtual joystick is not available: " << SDL_GetError();
    const int coins = GlobalValue::TotalCoins();
    ASSERT_TRUE(Press("MainMenu(Clone)/Privacypolicy/Card/btnAccept"));
    EXPECT_EQ(GlobalValue::Privacypoilcy(), 1);
    ASSERT_TRUE(Press("MainMenu(Clone)/Side/btnPlay"));
    CloseAds();
    ASSERT_TRUE(Press("CharacterSelection(Clone)/winCusomization/Card/btnPlay"));
    CloseAds();
    ASSERT_TRUE(Press("MapSelection(Clone)/winMissions/btnStart"));
    ASSERT_TRUE(Until([] { return SceneManager::GetActiveScene().name() == content::kGameplayScene; }, 1200));
    CloseAds();

    // The hunt, on the stick and the buttons; the mission text closes with A.
    hunt_test::HuntDriver driver(*pad_, hunt_test::Approach::Stalk);
    GamePlay* game = GamePlay::Registered();
    ASSERT_NE(game, nullptr);
    // At most 4200 steps, 70 seconds of game time at 60 frames a second. Frames spent closing ads
    // are not counted.
    for (int frame = 0; frame < 70 * 60 && !game->popup; ++frame) {
        // An ad is cleared before the driver steps, because Step writes the A button that the menu
        // presses also use.
        if (sdk::AdOverlay::Current()) CloseAds(1);
        driver.Step();
        Frames(1);
    }
    // Lets go of the stick and buttons, so that the menu steps below start from a pad at rest.
    driver.Finish(game->popup != nullptr);
    ASSERT_NE(game->popup, nullptr) << "the mission was not won on the pad";
    // A popup alone ends the hunt loop; its window type is what tells a win from other endings.
    ASSERT_EQ(game->popup->GetComponent<PopupHandler>()->windowType, PopupHandler::WindowType::LevelUp);
    CloseAds();
    ASSERT_TRUE(Press(game->popup->transform()->Path() + "/Window/btnHome"));
    ASSERT_TRUE(Until([] { return SceneManager::GetActiveScene().name() == content::kMainMenuScene; }, 600));
    Frames(5);
    EXPECT_NE(FindByPath("MainMenu(Clone)/Side/btnPlay", false), nullptr) << "back on the main menu";
    EXPECT_GT(GlobalValue::TotalCoins(), coins) << "the win was paid";
    // Rests on the network seeds fixed in SetUp, which decide the ads' draws; other seeds or fill
    // settings could change the count.
    EXPECT_GT(adsClosed, 0) << "the shipped ads came and were closed on the pad";
}

} // namespace
