// The combat arena played by the kestrova executable through its input layer: the player summons a
// companion and casts, the brute stuns the player who recovers, and the fight kills a monster.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The position of the first line containing `text` at or after `from`, or npos.
size_t Find(const std::string& log, const std::string& text, size_t from = 0) {
    return log.find(text, from);
}

TEST(ArenaPlay, CastSummonGetStunnedRecoverAndKillAMonster) {
    engine::test::TempDir dir;
    std::ostringstream script;
    script << "wait-scene Arena\n"
              "frames 20\n"
              "press 2\n"
              "seconds 1.5\n"
              "expect-log Hero casts Summon Wolf\n"
              "press 1\n"
              "seconds 0.6\n"
              "expect-log Hero casts Fire Bolt\n"
              "press 3\n"
              "seconds 0.8\n"
              "expect-log Hero casts Fire Bomb\n"
              // The monsters close in and strike while the player stands by.
              "seconds 8\n";
    // Then fight where the player stands: strike and bolt in turn while the monsters close in.
    for (int i = 0; i < 40; ++i)
        script << "press left ctrl\nseconds 0.25\npress 1\nseconds 0.25\npress 4\nseconds 0.2\n";
    script << "quit\n";
    std::ofstream(dir.path() / "arena.txt") << script.str();

    GameRun r = Kestrova("--headless --seed 3 --scene Arena --data-dir " + dir.path().string() +
                         " --script " + (dir.path() / "arena.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& log = r.output;
    const size_t summoned = Find(log, "Arena: Spirit Wolf joins the fight");
    ASSERT_NE(summoned, std::string::npos) << log;
    const size_t stunned = Find(log, "Arena: Hero is stunned");
    ASSERT_NE(stunned, std::string::npos) << "the brute's blows stun" << log;
    EXPECT_NE(Find(log, "Arena: Hero recovers from the stun", stunned), std::string::npos) << log;
    EXPECT_NE(Find(log, "Arena: Hero is poisoned"), std::string::npos) << "the boar's bite poisons" << log;
    const size_t boar = Find(log, "Arena: Venom Boar is defeated");
    const size_t brute = Find(log, "Arena: Storm Brute is defeated");
    EXPECT_TRUE(boar != std::string::npos || brute != std::string::npos) << log;
    EXPECT_EQ(Find(log, "Arena: Hero is defeated"), std::string::npos) << log;
}

} // namespace
