// Stalking through the input layer in the kestrova executable: in the mission with a deer, a wolf
// that creeps up (forward only) gets well inside the deer's run radius unnoticed, and one that
// runs at it (the run key with forward) startles it at that radius, after which it bolts at its run
// speed and the gap grows.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using nlohmann::json;

json Deer(const std::filesystem::path& dump) {
    std::ifstream in(dump);
    const json d = json::parse(in, nullptr, false);
    if (d.is_discarded()) return json();
    json deer = json::object();
    for (const json& p : d["mission"]["prey"])
        if (p["name"].get<std::string>().rfind("Deer", 0) == 0) deer = p;
    deer["wolfRunning"] = d["mission"]["playerMove"]["running"];
    return deer;
}

TEST(Stalking, ARunningWolfStartlesTheDeerWhereACreepingOneDoesNot) {
    engine::test::TempDir dir;
    const std::string data = " --data-dir " + dir.path().string();
    // Mission 0 won by the bot: the next one is "Hunt a hare and a deer".
    std::ofstream(dir.path() / "win.txt") << "seconds 30\n";
    GameRun won = Kestrova("--headless --autoplay --scene Gameplay" + data + " --script " +
                           (dir.path() / "win.txt").string());
    ASSERT_EQ(won.exitCode, 0) << won.output;

    auto dump = [&](const char* name) { return dir.path() / (std::string(name) + ".json"); };
    std::ofstream(dir.path() / "stalk.txt")
        << "frames 10\ntap DailogCanvas/Dialog/btnClose\nseconds 0.5\n"
        << "place-player Deer 17\nseconds 0.3\nhold w 1.5\ndump " << dump("crept").string()
        << "\nseconds 1\ndump " << dump("crept-later").string() << "\n"
        << "place-player Deer 24\nseconds 0.3\ndown left shift\ndown w\nwait-prey Deer Flee 5\ndump "
        << dump("noticed").string() << "\nrelease w\nrelease left shift\nseconds 1\ndump "
        << dump("bolted").string() << "\nquit\n";
    GameRun run =
        Kestrova("--headless --scene Gameplay" + data + " --script " + (dir.path() / "stalk.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    const json crept = Deer(dump("crept")), creptLater = Deer(dump("crept-later"));
    ASSERT_TRUE(crept.contains("state")) << crept.dump();
    EXPECT_FALSE(crept["wolfRunning"].get<bool>());
    EXPECT_GT(crept["distance"].get<float>(), crept["noticeWalk"].get<float>());
    EXPECT_LT(crept["distance"].get<float>(), crept["noticeRun"].get<float>() - 1.0f)
        << "the creep ends well inside the run radius";
    for (const json& deer : {crept, creptLater}) {
        EXPECT_EQ(deer["state"], "Calm") << deer.dump();
        EXPECT_LT(deer["agentSpeed"].get<float>(), deer["runSpeed"].get<float>());
    }

    const json noticed = Deer(dump("noticed")), bolted = Deer(dump("bolted"));
    ASSERT_TRUE(noticed.contains("state") && bolted.contains("state"));
    EXPECT_TRUE(noticed["wolfRunning"].get<bool>());
    EXPECT_EQ(noticed["state"], "Flee");
    EXPECT_NEAR(noticed["distance"].get<float>(), noticed["noticeRun"].get<float>(), 0.5f)
        << "noticed where the run radius was crossed";
    EXPECT_FLOAT_EQ(noticed["agentSpeed"].get<float>(), noticed["runSpeed"].get<float>());
    EXPECT_EQ(bolted["state"], "Flee");
    EXPECT_NEAR(bolted["speed"].get<float>(), bolted["runSpeed"].get<float>(), 0.5f);
    EXPECT_GT(bolted["distance"].get<float>(), noticed["distance"].get<float>() + 5.0f) << "the gap grows";
}

} // namespace
