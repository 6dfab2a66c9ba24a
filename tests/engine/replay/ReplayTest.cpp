// Replays: the file keeps every kind of input exactly; damaged files are refused with the line;
// the recorder keeps only what came from outside a frame, and a playback feeds it back in order.
#include "engine/replay/Replay.h"
#include "engine/replay/InputPlayback.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayClock.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using Kind = Input::Feed::Kind;

// Takes replays through their whole path: built by hand or recorded, written as text, parsed and
// played back. Sample() supplies a replay with awkward values, which the file tests round-trip or
// damage and the playback test feeds to the game. Recording and playback work through the global
// state of Input, Screen and Application, so their fixture resets it around each test. A recording
// runs as Start, then for each frame the outside input, BeginFrame and EndFrame, and finally Stop
// and Snapshot.
ReplayEvent InputEvent(int64_t frame, Input::Feed feed) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Input;
    e.feed = std::move(feed);
    return e;
}

Replay Sample() {
    Replay r;
    r.version = "1.2.3";
    r.content = "00ff00ff00ff00ff";
    // Above 2147483647, so a reader that used a signed 32-bit number would lose it.
    r.seed = 4000000000u;
    r.realClock = true;
    r.scene = "Level 1";
    r.adsFill = std::make_pair(0.25, 1.0);
    r.screen = {1920, 1080};
    // The length 3 is needed: the second content begins with a zero byte, and a plain literal
    // would give an empty string. Quotes, line breaks, a space and a percent sign would break a
    // line-based, space-separated file if they were written raw.
    r.files = {{"saveload.json", "{\"a\": 1}\n"}, {"Save Data/odd%name", std::string("\0\x01\xff", 3)}};
    r.prefs = {{"Coins", "int", "2000"}, {"Volume", "float", "0.1"}, {"Name", "string", "two words\n"}};
    Input::Feed key;
    key.kind = Kind::Key, key.key = KeyCode::LeftShift, key.down = true;
    Input::Feed mouse;
    // Neither value has a short exact binary form, so writing too few digits changes the float
    // that is read back.
    mouse.kind = Kind::MousePosition, mouse.a = {0.1f, 1e-7f};
    Input::Feed delta;
    delta.kind = Kind::MouseDelta, delta.a = {-3.25f, 1.0f / 3.0f};
    Input::Feed wheel;
    wheel.kind = Kind::Scroll, wheel.value = -1.5f;
    Input::Feed pad;
    pad.kind = Kind::GamepadAxes, pad.a = {0.7071068f, -1.0f}, pad.b = {0.0f, 0.333333f}, pad.value = 0.9f;
    Input::Feed text;
    text.kind = Kind::Text, text.text = "héllo 100%";
    Input::Feed reset;
    reset.kind = Kind::ResetAll;
    Input::Feed touch;
    touch.kind = Kind::Device, touch.device = InputDevice::Touch;
    Input::Feed finger;
    // A negative finger id and a position of 800.333..., neither of which survives being treated
    // as a plain unsigned whole number.
    finger.kind = Kind::Touch, finger.touch = {-5, Input::TouchPhase::Moved, {2401.0f / 3.0f, 0.5f}};
    // Frames never go down, since the parser refuses that, but they may repeat (two events in
    // frame 3) and leave gaps (none in 1 or 2). The reset in frame 9 comes long after the key
    // press in frame 0; the playback test relies on that.
    r.events = {InputEvent(0, key),   InputEvent(0, mouse), InputEvent(3, delta),
                InputEvent(3, wheel), InputEvent(7, pad),   InputEvent(7, text),
                InputEvent(9, reset), InputEvent(9, touch), InputEvent(9, finger)};
    ReplayEvent size;
    size.frame = 10, size.kind = ReplayEvent::Kind::Screen, size.size = {1280, 720};
    ReplayEvent focus;
    focus.frame = 11, focus.kind = ReplayEvent::Kind::Focus, focus.focused = false;
    ReplayEvent clock;
    // The playback test repeats this same expression, so it can ask for exact equality.
    clock.frame = 11, clock.kind = ReplayEvent::Kind::Clock, clock.clock = double(300017) * 1e-6;
    r.events.push_back(size), r.events.push_back(focus), r.events.push_back(clock);
    // Frames count from 0, so 12 frames end with index 11, the frame of the last events.
    r.frames = 12;
    r.digest = "0123456789abcdef";
    return r;
}

TEST(ReplayFile, EveryRecordReadsBackExactly) {
    const Replay r = Sample();
    Replay back;
    std::string error;
    ASSERT_TRUE(Replay::FromText(r.ToText(), back, &error)) << error;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.content, r.content);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.realClock, r.realClock);
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.adsFill, r.adsFill);
    EXPECT_EQ(back.screen, r.screen);
    EXPECT_EQ(back.files, r.files);
    EXPECT_EQ(back.prefs, r.prefs);
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.digest, r.digest);
    // An assertion, because the loop below indexes both lists by the length of the first.
    ASSERT_EQ(back.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplayEvent &a = r.events[i], &b = back.events[i];
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.feed.kind, b.feed.kind);
        EXPECT_EQ(a.feed.key, b.feed.key);
        EXPECT_EQ(a.feed.down, b.feed.down);
        // Bit for bit: a playback must feed the very values the run had.
        EXPECT_EQ(a.feed.a, b.feed.a);
        EXPECT_EQ(a.feed.b, b.feed.b);
        EXPECT_EQ(a.feed.value, b.feed.value);
        EXPECT_EQ(a.feed.text, b.feed.text);
        EXPECT_EQ(a.feed.device, b.feed.device);
        EXPECT_EQ(a.feed.touch.id, b.feed.touch.id);
        EXPECT_EQ(a.feed.touch.phase, b.feed.touch.phase);
        EXPECT_EQ(a.feed.touch.position, b.feed.touch.position);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.focused, b.focused);
        EXPECT_EQ(a.clock, b.clock);
    }
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheirLine) {
    // The base for two cases. The end line, "end 12 0123456789abcdef" with its line break, is 24
    // characters, so cutting 30 removes it and a bit of the event before it.
    const std::string good = Sample().ToText();
    // `says` is only a fragment of the expected message. The short cases carry just enough lines
    // to reach their fault: frame 4 after frame 5, for example, breaks the frame order.
    struct Case {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {"a saved game\n", "not a Kestrova replay"},
        {"kestrova-replay 99\n", "format 99"},
        {good.substr(0, good.size() - 30), "no end line"},
        {good + "0 k 5 1\n", "after the end line"},
        {"kestrova-replay 1\nbogus 1\n", "unknown record 'bogus'"},
        {"kestrova-replay 1\nevents\n5 k 5 1\n4 k 5 0\nend 6 -\n", "out of frame order"},
        {"kestrova-replay 1\nevents\n5 z\nend 6 -\n", "malformed event"},
        {"kestrova-replay 1\nevents\n5 k 99999 1\nend 6 -\n", "malformed event"},
        {"kestrova-replay 1\nevents\n5 t %4\nend 6 -\n", "malformed event"},
        {"kestrova-replay 1\nevents\n5 p 1 3 0 0\nend 6 -\n", "malformed event"},
        {"kestrova-replay 1\nclock fixed 0\n", "'real' or 'fixed STEP'"},
    };
    for (const Case& c : cases) {
        // Shortened because two of the cases hold nearly the whole sample file.
        SCOPED_TRACE(c.text.substr(0, 60));
        Replay r;
        std::string error;
        EXPECT_FALSE(Replay::FromText(c.text, r, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        if (!c.text.empty()) {
            // rfind from position 0 can match only at the very start, so the message has to begin
            // with the line. An empty text has no line to name and is left out.
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
}

class ReplayRecording : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetAll();
        Screen::SetResolution(1280, 720);
        Application::SetFocused(true);
    }
    // Reset here as well as in SetUp, so that a changed size, lost focus or held key does not
    // reach tests outside this fixture.
    void TearDown() override {
        Input::ResetAll();
        Screen::SetResolution(1280, 720);
        Application::SetFocused(true);
    }
};

TEST_F(ReplayRecording, KeepsWhatArrivesBetweenFramesButNotWhatTheGameFeedsItself) {
    InputRecorder recorder;
    recorder.Start(Replay{});
    Input::SetKey(KeyCode::W, true);
    Input::SetKey(KeyCode::W, true); // no change: nothing more to keep
    // The key pressed before this call is kept as frame 0: input from between frames belongs to
    // the frame that starts next.
    recorder.BeginFrame();
    Input::SetKey(KeyCode::J, true); // the game's own code, inside the frame
    // Unlike the key above, a clock reading is kept although it comes inside the frame; a playback
    // has to return the same value.
    recorder.NoteClock(0.5);
    recorder.EndFrame();
    // The size and focus change before the mouse moves, yet they are expected after it in the
    // events: they are noticed at BeginFrame, while input is noted as it arrives.
    Screen::SetResolution(1920, 1080);
    Application::SetFocused(false);
    Input::AddMouseDelta({2.0f, 3.0f});
    recorder.BeginFrame();
    recorder.EndFrame();
    recorder.Stop();
    Input::SetKey(KeyCode::A, true); // after the recording

    const Replay r = recorder.Snapshot("feedfacefeedface");
    EXPECT_EQ(r.frames, 2);
    // The size at the start; the later change is kept as an event instead.
    EXPECT_EQ(r.screen, glm::ivec2(1280, 720));
    // W, the clock reading, the mouse movement, the size and the focus. The repeated W, J and A
    // leave nothing.
    ASSERT_EQ(r.events.size(), 5u);
    EXPECT_EQ(r.events[0].frame, 0);
    EXPECT_EQ(r.events[0].feed.key, KeyCode::W);
    EXPECT_EQ(r.events[1].kind, ReplayEvent::Kind::Clock);
    EXPECT_EQ(r.events[1].frame, 0);
    EXPECT_EQ(r.events[2].frame, 1);
    EXPECT_EQ(r.events[2].feed.kind, Kind::MouseDelta) << "input fed first, size and focus seen at the frame";
    EXPECT_EQ(r.events[3].kind, ReplayEvent::Kind::Screen);
    EXPECT_EQ(r.events[3].size, glm::ivec2(1920, 1080));
    EXPECT_EQ(r.events[4].kind, ReplayEvent::Kind::Focus);
    EXPECT_FALSE(r.events[4].focused);
    EXPECT_EQ(r.digest, "feedfacefeedface");
}

TEST_F(ReplayRecording, PlaybackFeedsEachFrameItsInputAndTheClockItsReadings) {
    const Replay r = Sample();
    InputPlayback playback(r);
    // Feeding comes before Input::BeginFrame, as live input would, so the frame that begins sees
    // the key as held.
    playback.Feed(0);
    Input::BeginFrame(0.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0.1f, 1e-7f));
    playback.Feed(9); // frames 3 to 9 at once, in order: the reset comes last
    Input::BeginFrame(0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    // Covers the size of frame 10 and the lost focus of frame 11. The clock reading of frame 11 is
    // not checked here but through PlaybackClock below.
    playback.Feed(11);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_FALSE(Application::isFocused());
    // Frame 11 is the last of 12 and still has to be played; only at 12 is nothing left.
    EXPECT_FALSE(playback.Finished(11));
    EXPECT_TRUE(playback.Finished(12));

    PlaybackClock clock(r);
    EXPECT_EQ(clock.Now(), double(300017) * 1e-6);
    EXPECT_EQ(clock.Now(), double(300017) * 1e-6) << "the last reading stays once they run out";
}

TEST(ReplayClocks, TheRecordedReadingIsTheOneTheGameGot) {
    InputRecorder recorder;
    recorder.Start(Replay{});
    // 1/61 has no exact binary form, so any rounding on the way through the recording would show.
    auto manual = std::make_unique<ManualClock>(1.0 / 61.0);
    // The recording clock takes ownership of the manual clock; this pointer only steps it and is
    // valid as long as `clock` lives.
    ManualClock* real = manual.get();
    RecordingClock clock(std::move(manual), recorder);
    std::vector<double> got;
    for (int i = 0; i < 5; ++i) {
        real->Step();
        recorder.BeginFrame();
        got.push_back(clock.Now());
        recorder.EndFrame();
    }
    recorder.Stop();
    Replay back;
    // Goes through the text form too, so the exact comparison below covers recording, writing,
    // parsing and playback together.
    ASSERT_TRUE(Replay::FromText(recorder.Snapshot("").ToText(), back, nullptr));
    PlaybackClock playback(back);
    for (double reading : got)
        EXPECT_EQ(playback.Now(), reading);
    // Zero even though Step has already run once before this reading.
    EXPECT_EQ(got.front(), 0.0);
}

} // namespace
