// The gameplay world's population through the real executable, headless and seeded: stocked at
// start, restocked around the player as it runs off, emptied behind it, over its cap by at most
// one cycle's groups, kept apart from the mission, and the same every time for one seed.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

using nlohmann::json;

namespace {

double Distance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

TEST(GameplayPopulation, FillsAtStartFollowsThePlayerAndEmptiesBehind) {
    engine::test::TempDir dir;
    auto dump = [&](const std::string& run, int i) {
        return (dir.path() / (run + std::to_string(i) + ".json")).string();
    };
    auto play = [&](const std::string& run) {
        std::ofstream(dir.path() / (run + ".txt"))
            << "frames 30\ndump " << dump(run, 0) << "\nhold w 12\ndump " << dump(run, 1)
            << "\nhold w 20\ndump " << dump(run, 2) << "\nquit\n";
        return Kestrova("--headless --seed 11 --scene Gameplay --data-dir " + (dir.path() / run).string() +
                        " --script " + (dir.path() / (run + ".txt")).string());
    };
    GameRun a = play("a");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    auto read = [&](const std::string& run, int i) {
        std::ifstream in(dump(run, i));
        return json::parse(in);
    };
    const std::set<std::string> kinds = {"Red Deer", "Wild Boar", "Rabbit",     "Gazelle",      "Elk",
                                         "Red Fox",  "Grey Wolf", "Brown Bear", "Forest Brute", "Wanderer"};
    const json start = read("a", 0)["population"]["player"];
    const json radii = read("a", 0)["population"]["radii"];
    const double minRadius = radii["min"].get<double>(), despawn = radii["despawn"].get<double>();
    for (int i = 0; i < 3; ++i) {
        const json d = read("a", i);
        const json& p = d["population"];
        ASSERT_TRUE(p["enabled"].get<bool>());
        EXPECT_GT(p["registrySize"].get<int>(), 5) << "dump " << i;
        // The cap may be passed by one cycle's groups: two biomes, groups of at most five.
        EXPECT_LE(p["registrySize"].get<int>(), p["cap"].get<int>() + 10);
        for (const auto& e : p["registry"]) {
            EXPECT_TRUE(kinds.count(e["name"].get<std::string>())) << e["name"]; // never a mission animal
            // Beyond the despawn radius only until the next cycle's pass (animals wander a little),
            // or while the player would see it go.
            if (!e["inClearView"].get<bool>()) {
                EXPECT_LE(Distance(e["position"], p["player"]), despawn + 8.0);
            }
            // At the start nothing was placed nearer than the minimum radius (less a group's scatter).
            if (i == 0) {
                EXPECT_GE(Distance(e["position"], p["player"]), minRadius - 10.0);
            }
        }
        if (p.contains("lastCandidate") && p["lastCandidate"]["accepted"].get<bool>()) {
            EXPECT_GE(Distance(p["lastCandidate"]["position"], p["player"]), minRadius);
        }
        // The population never touches the mission's counters.
        EXPECT_EQ(d["mission"]["NoOFAnimals"], 0);
        EXPECT_EQ(d["mission"]["DisplayTotalKills"], 0);
    }
    const json end = read("a", 2)["population"];
    EXPECT_GT(Distance(start, end["player"]), 100.0);
    // Restocked ahead: some of the population now stands where nothing could have been placed at
    // the start (beyond the start's despawn radius).
    int ahead = 0;
    for (const auto& e : end["registry"])
        ahead += Distance(e["position"], start) > despawn;
    EXPECT_GT(ahead, 0);

    GameRun b = play("b");
    ASSERT_EQ(b.exitCode, 0) << b.output;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read("a", i)["population"]["registry"], read("b", i)["population"]["registry"])
            << "dump " << i;
}

} // namespace
