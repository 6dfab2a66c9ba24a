// The kestrova executable's bot: a fresh game started in the mission scene is won by --autoplay.
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/GameProcess.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

TEST(Autoplay, StartedInTheMissionTheBotWinsMissionZeroOfAFreshGame) {
    engine::test::TempDir dir;
    std::ofstream(dir.path() / "s.txt") << "seconds 30\n"
                                           "dump "
                                        << (dir.path() / "dump.json").string() << "\n";
    GameRun run = Kestrova("--headless --autoplay --scene Gameplay --data-dir " + dir.path().string() +
                           " --script " + (dir.path() / "s.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dir.path() / "dump.json");
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_NE(run.output.find("mission 1.1.1 \"Hunt a hare\" (Forest Edge): won, 1 kills, "),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("MIssionNO 5"), std::string::npos) << "mission 1 was not unlocked";
    // It stops there: the popup stays up, the reward paid.
    EXPECT_EQ(dump["mission"]["popup"], "LevelUp") << dump["mission"].dump();
    EXPECT_EQ(dump["balances"]["coins"], 2100);
}

// Without a script or a frame limit the one-mission bot quits once its mission has ended, and
// the next start keeps what the mission paid.
TEST(Autoplay, StartedInTheMissionWithNoLimitTheBotQuitsAfterItsMission) {
    engine::test::TempDir dir;
    GameRun run = Kestrova("--headless --autoplay --scene Gameplay --data-dir " + dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mission 1.1.1 \"Hunt a hare\" (Forest Edge): won"), std::string::npos)
        << run.output;
    std::ofstream(dir.path() / "s.txt") << "dump " << (dir.path() / "dump.json").string() << "\n";
    GameRun again = Kestrova("--headless --scene MainMenu --data-dir " + dir.path().string() + " --script " +
                             (dir.path() / "s.txt").string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    std::ifstream in(dir.path() / "dump.json");
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["balances"]["coins"], 2100);
}

} // namespace

namespace {

// From a fresh install the bot plays every mission of the campaign by play alone (the ad networks
// fill nothing) and stops when nothing is left.
TEST(Autoplay, AFreshGameFinishesTheWholeCampaign) {
    engine::test::TempDir dir;
    GameRun run = Kestrova("--headless --autoplay --ads-fill 0,0 --data-dir " + dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    int won = 0;
    for (size_t at = run.output.find(": won, "); at != std::string::npos;
         at = run.output.find(": won, ", at + 1))
        ++won;
    EXPECT_EQ(won, 30);
    for (const char* last : {"mission 1.2.5 ", "mission 2.2.5 ", "mission 3.2.5 "})
        EXPECT_NE(run.output.find(last), std::string::npos) << last;
    EXPECT_NE(run.output.find("\"Survive the heat\" (Scorched Earth): survived until the fall"),
              std::string::npos);
    EXPECT_NE(run.output.find("campaign: nothing left to play; 30 missions won"), std::string::npos);
}

} // namespace

namespace {

// The stored graphics quality is applied at start, Low when none is stored (as Settings shows).
TEST(StartQuality, TheStoredQualityIsAppliedAtStartLowWhenAbsent) {
    engine::test::TempDir dir;
    GameRun fresh = Kestrova("--headless --frames 3 --data-dir " + dir.path().string());
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    EXPECT_NE(fresh.output.find("Quality level: Low"), std::string::npos) << fresh.output;
    std::ofstream(dir.path() / "q.txt") << "pref qualityseting int 1\n";
    ASSERT_EQ(Kestrova("--headless --data-dir " + dir.path().string() + " --script " +
                       (dir.path() / "q.txt").string())
                  .exitCode,
              0);
    GameRun chosen = Kestrova("--headless --frames 3 --data-dir " + dir.path().string());
    EXPECT_NE(chosen.output.find("Quality level: Medium"), std::string::npos) << chosen.output;
}

} // namespace
