// Input as the game reads it: key edges per frame, keys by name, smoothed axes, virtual buttons.
#include "engine/input/Input.h"

#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Drives the engine frame by frame and compares what Input reports with what was fed to it. Tests
// feed a state through the static setters, call Frames so that the engine takes it in, and only
// then read it back. PressHoldRelease runs that cycle for anything with down, held and up
// readings, and expectedEdges is the one answer such a control must give. A key fed as down stays
// down until it is fed as up, so each step has to release what it pressed before the next one
// starts.
class EngineInput : public EngineTest {
protected:
    struct Edges {
        bool down, held, up;
        // Lets EXPECT_EQ compare whole vectors of readings, so a wrong order of edges fails as
        // well as a wrong value.
        bool operator==(const Edges& o) const { return down == o.down && held == o.held && up == o.up; }
    };
    // Presses in frame 2, holds through frame 3, releases in frame 4; what each frame saw.
    template <class Press, class Read> std::vector<Edges> PressHoldRelease(Press press, Read read) {
        std::vector<Edges> seen;
        // The idle frame gives a baseline: a control still held from an earlier run shows up as a
        // wrong first entry.
        Frames(1);
        seen.push_back(read());
        press(true);
        EXPECT_EQ(read().down, false) << "fed input waits for the next frame";
        Frames(1);
        seen.push_back(read());
        // Nothing is fed before this frame, so held has to persist by itself while down clears.
        Frames(1);
        seen.push_back(read());
        press(false);
        Frames(1);
        seen.push_back(read());
        Frames(1);
        seen.push_back(read());
        return seen;
    }
    // The rows are idle, press, hold, release and rest. Held is already true in the press frame
    // but false in the release frame, so down overlaps held and up does not.
    const std::vector<Edges> expectedEdges = {{false, false, false},
                                              {true, true, false},
                                              {false, true, false},
                                              {false, false, true},
                                              {false, false, false}};
};

TEST_F(EngineInput, KeyDownAndUpLastExactlyOneFrame) {
    auto seen = PressHoldRelease([](bool on) { Input::SetKey(KeyCode::E, on); },
                                 [] {
                                     return Edges{Input::GetKeyDown(KeyCode::E), Input::GetKey(KeyCode::E),
                                                  Input::GetKeyUp(KeyCode::E)};
                                 });
    EXPECT_EQ(seen, expectedEdges);
}

TEST_F(EngineInput, KeysByName) {
    // The letters appear in both cases, a and E, so the lookup has to accept either.
    const std::pair<const char*, KeyCode> names[] = {{"a", KeyCode::A},
                                                     {"E", KeyCode::E},
                                                     {"space", KeyCode::Space},
                                                     {"left shift", KeyCode::LeftShift},
                                                     {"escape", KeyCode::Escape},
                                                     {"return", KeyCode::Return},
                                                     {"up", KeyCode::UpArrow},
                                                     {"1", KeyCode::Alpha1},
                                                     {"f12", KeyCode::F12},
                                                     {"mouse 0", KeyCode::Mouse0},
                                                     {"joystick button 0", KeyCode::JoystickButton0}};
    for (auto [name, key] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyFromName(name), key);
        // Fed by code and read back by name, so the lookup inside the getters is tested along with
        // KeyFromName.
        Input::SetKey(key, true);
        Frames(1);
        EXPECT_TRUE(Input::GetKey(name));
        EXPECT_TRUE(Input::GetKeyDown(name));
        Input::SetKey(key, false);
        Frames(1);
        EXPECT_FALSE(Input::GetKey(name));
        EXPECT_TRUE(Input::GetKeyUp(name));
    }
    EXPECT_FALSE(KeyFromName("no such key").has_value());
    // An unknown name reads as not pressed instead of failing.
    EXPECT_FALSE(Input::GetKey("no such key"));
}

TEST_F(EngineInput, HorizontalAxisEasesInWhileTheRawAxisJumps) {
    Input::SetKey(KeyCode::D, true);
    std::vector<float> smooth;
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        smooth.push_back(Input::GetAxis("Horizontal"));
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    }
    EXPECT_GT(smooth.front(), 0.0f);
    EXPECT_LT(smooth.front(), 0.2f);
    // is_sorted accepts equal neighbours, so the axis may sit at 1 once it gets there, but it may
    // never dip.
    EXPECT_TRUE(std::is_sorted(smooth.begin(), smooth.end()));
    EXPECT_LT(smooth[10], 1.0f);
    EXPECT_EQ(smooth.back(), 1.0f) << "reaches full deflection within a third of a second";

    // Reversing snaps through zero; releasing eases back to rest.
    Input::SetKey(KeyCode::D, false);
    // Both keys change in the same frame, so the raw axis goes from 1 to -1 with no rest between.
    // Easing alone could not pass the next check: the first step from rest was under 0.2, and such
    // a step down from 1 would still be positive.
    Input::SetKey(KeyCode::LeftArrow, true);
    Frames(1);
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Input::SetKey(KeyCode::LeftArrow, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // The gamepad stick feeds the same axis, with a dead zone.
    Input::SetGamepadAxes({0.1f, -0.6f}, {0, 0}, 0);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.6f);
}

TEST_F(EngineInput, Fire1OnMouseKeyAndTrigger) {
    const auto fire1 = [] {
        return Edges{Input::GetButtonDown("Fire1"), Input::GetButton("Fire1"), Input::GetButtonUp("Fire1")};
    };
    EXPECT_EQ(PressHoldRelease([](bool on) { Input::SetKey(KeyCode::Mouse0, on); }, fire1), expectedEdges);
    EXPECT_EQ(PressHoldRelease([](bool on) { Input::SetKey(KeyCode::LeftControl, on); }, fire1),
              expectedEdges);
    EXPECT_EQ(PressHoldRelease(
                  [](bool on) {
                      Input::SetGamepadAxes({0, 0}, {0, 0}, on ? 1.0f : 0.0f);
                  },
                  fire1),
              expectedEdges);
    // The same physical button, now read through the mouse calls instead of the virtual button.
    EXPECT_EQ(PressHoldRelease([](bool on) { Input::SetKey(KeyCode::Mouse0, on); },
                               [] {
                                   return Edges{Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                                                Input::GetMouseButtonUp(0)};
                               }),
              expectedEdges);
    EXPECT_EQ(PressHoldRelease([](bool on) { Input::SetKey(KeyCode::Space, on); },
                               [] {
                                   return Edges{Input::GetButtonDown("Jump"), Input::GetButton("Jump"),
                                                Input::GetButtonUp("Jump")};
                               }),
              expectedEdges);
    EXPECT_FALSE(Input::GetButton("NoSuchButton"));
}

TEST_F(EngineInput, MouseMotionLastsOneFrame) {
    // Motion fed within one frame adds up: x is 10 + 10 = 20 and y is -20 + 0 = -20, which read as
    // 2 and -2, a factor of 0.1.
    Input::AddMouseDelta({10, -20});
    Input::AddMouseDelta({10, 0});
    Input::SetMousePosition({100, 50});
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50));
    Frames(1);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
}

TEST_F(EngineInput, ANewEngineStartsWithNothingPressed) {
    Input::SetKey(KeyCode::W, true);
    Frames(1);
    // Without a key known to be down, the checks on the new engine would pass without proving
    // anything.
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    // The old engine is destroyed before the new one is built; assigning directly would let the
    // two exist at once.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    InstallSubsystems(*engine_);
    Frames(1);
    EXPECT_FALSE(Input::anyKey());
    // W also drives this axis, so the check covers the eased axis value as well as the key.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

} // namespace
} // namespace engine::test
