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

TEST(Autoplay, TheBotWinsMissionZeroOfAFreshGame) {
    engine::test::TempDir dir;
    std::ofstream(dir.path() / "s.txt") << "seconds 60\n"
                                           "expect-pref TotalCoins 2100\n"
                                           "expect-pref TotalDiamonds 51\n"
                                           "dump "
                                        << (dir.path() / "dump.json").string() << "\n";
    GameRun run = Kestrova("--headless --autoplay --scene Gameplay --data-dir " + dir.path().string() +
                           " --script " + (dir.path() / "s.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dir.path() / "dump.json");
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["mission"]["popup"], "LevelUp") << dump["mission"].dump();
    EXPECT_EQ(dump["mission"]["NoOFAnimals"], 1);
    EXPECT_EQ(dump["mission"]["reward"]["Gold"], 100);
    EXPECT_NE(run.output.find("MIssionNO 5"), std::string::npos) << "mission 1 was not unlocked";
}

} // namespace
