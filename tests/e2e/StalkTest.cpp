// Stalking through the input layer in the kestrova executable: in the mission with a deer, a wolf
// that creeps up (forward only) gets well inside the deer's run radius unnoticed, and one that
// runs at it (the run key with forward) startles it at that radius, after which it bolts at its run
// speed and the gap grows. Headless (the fixed step: exact distances) and in a real window (run
// under xvfb-run by the `window` CTest test: the window's own key handling, with screenshots).
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

using nlohmann::json;

// The deer of one dump, with whether the wolf was running then.
json Deer(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    const json d = json::parse(in, nullptr, false);
    if (d.is_discarded()) return json::object();
    json deer = json::object();
    for (const json& p : d["mission"]["prey"])
        if (p["name"].get<std::string>().rfind("Deer", 0) == 0) deer = p;
    deer["wolfRunning"] = d["mission"]["playerMove"]["running"];
    return deer;
}

const char* const kMoments[] = {"crept", "crept-later", "noticed", "bolted"};

struct Stalk {
    GameRun run;
    std::map<std::string, json> deer; // by moment
};

// A fresh game whose mission 0 the bot wins (the next is "Hunt a hare and a deer"), then the
// stalk: creep from `creepFrom` units for 1.5 s, a second's wait; run from 24 units until the deer
// flees, let go, a second's wait. A dump (and in a window a screenshot) at each moment.
Stalk RunStalk(const std::filesystem::path& dir, float creepFrom, const std::string& window) {
    Stalk s;
    const std::string data = " --data-dir " + dir.string();
    std::ofstream(dir / "win.txt") << "seconds 30\n";
    s.run =
        Kestrova("--headless --autoplay --scene Gameplay" + data + " --script " + (dir / "win.txt").string());
    if (s.run.exitCode != 0) return s;

    auto at = [&](const char* moment) {
        const std::string base = (dir / moment).string();
        return "dump " + base + ".json\n" + (window.empty() ? "" : "screenshot " + base + ".png\n");
    };
    std::ofstream(dir / "stalk.txt") << "frames 10\ntap DailogCanvas/Dialog/btnClose\nseconds 0.5\n"
                                     << "place-player Deer " << creepFrom << "\nseconds 0.3\nhold w 1.5\n"
                                     << at("crept") << "seconds 1\n"
                                     << at("crept-later") << "place-player Deer 24\nseconds 0.3\n"
                                     << "down left shift\ndown w\nwait-prey Deer Flee 5\n"
                                     << at("noticed") << "release w\nrelease left shift\nseconds 1\n"
                                     << at("bolted") << "quit\n";
    const std::string mode = window.empty() ? "--headless" : "--seed 1 --window " + window;
    s.run = Kestrova(mode + " --scene Gameplay" + data + " --script " + (dir / "stalk.txt").string());
    for (const char* moment : kMoments)
        s.deer[moment] = Deer(dir / (std::string(moment) + ".json"));
    return s;
}

std::string Tail(const std::string& output) {
    return output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
}

// What holds wherever the frames come from: calm while crept up on, fleeing at its run pace once
// run at, and farther off a second later.
void ExpectCalmThenBolting(Stalk& s) {
    for (const char* moment : kMoments)
        ASSERT_TRUE(s.deer[moment].contains("state")) << moment << " was not dumped";
    for (const char* moment : {"crept", "crept-later"}) {
        const json& deer = s.deer[moment];
        EXPECT_EQ(deer["state"], "Calm") << moment << ": " << deer.dump();
        EXPECT_FALSE(deer["wolfRunning"].get<bool>());
        EXPECT_LT(deer["agentSpeed"].get<float>(), deer["runSpeed"].get<float>());
    }
    const json &noticed = s.deer["noticed"], &bolted = s.deer["bolted"];
    EXPECT_TRUE(noticed["wolfRunning"].get<bool>());
    EXPECT_EQ(noticed["state"], "Flee");
    EXPECT_FLOAT_EQ(noticed["agentSpeed"].get<float>(), noticed["runSpeed"].get<float>());
    EXPECT_EQ(bolted["state"], "Flee");
    EXPECT_GT(bolted["distance"].get<float>(), noticed["distance"].get<float>() + 3.0f) << "the gap grows";
}

TEST(Stalking, ARunningWolfStartlesTheDeerWhereACreepingOneDoesNot) {
    engine::test::TempDir dir;
    Stalk s = RunStalk(dir.path(), 17.0f, "");
    ASSERT_EQ(s.run.exitCode, 0) << Tail(s.run.output);
    ExpectCalmThenBolting(s);
    const json &crept = s.deer["crept"], &noticed = s.deer["noticed"], &bolted = s.deer["bolted"];
    EXPECT_GT(crept["distance"].get<float>(), crept["noticeWalk"].get<float>());
    EXPECT_LT(crept["distance"].get<float>(), crept["noticeRun"].get<float>() - 1.0f)
        << "the creep ends well inside the run radius";
    EXPECT_NEAR(noticed["distance"].get<float>(), noticed["noticeRun"].get<float>(), 0.5f)
        << "noticed where the run radius was crossed";
    EXPECT_NEAR(bolted["speed"].get<float>(), bolted["runSpeed"].get<float>(), 0.5f);
    EXPECT_GT(bolted["distance"].get<float>(), noticed["distance"].get<float>() + 5.0f);
}

TEST(WindowSmokeStalking, InAWindowTheDeerGrazesWhileCreptUpOnAndBoltsFromARun) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the window test runs these under xvfb-run)";
    engine::test::TempDir dir;
    // From farther than headless: in a window the deer's strolling follows the real clock.
    Stalk s = RunStalk(dir.path(), 20.0f, "1280x720");
    ASSERT_EQ(s.run.exitCode, 0) << Tail(s.run.output);
    ExpectCalmThenBolting(s);
    for (const char* moment : kMoments) {
        int w = 0, h = 0, channels = 0;
        unsigned char* px =
            stbi_load((dir.path() / (std::string(moment) + ".png")).c_str(), &w, &h, &channels, 3);
        EXPECT_NE(px, nullptr) << moment;
        stbi_image_free(px);
        EXPECT_EQ(w, 1280) << moment;
        EXPECT_EQ(h, 720) << moment;
    }
}

} // namespace
