// The population showcase played through the real executable, headless and seeded: the walker
// crosses biomes while nodes show their groups near it and hide them farther off, a click at the
// centre of the view removes the population animal it points at, and the panel spawns copies of
// a typed SpawnID next to the player.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

using nlohmann::json;

namespace {

class Level2Test : public ::testing::Test {
protected:
    // The walk: start-up, then six stretches of ten seconds forward, each ending with a moment's
    // rest and a dump.
    std::string Walk(int stretches = 6) const {
        std::ostringstream s;
        s << "frames 60\n";
        for (int i = 0; i < stretches; ++i)
            s << "hold w 10\nframes 64\ndump " << Dump("walk" + std::to_string(i)) << "\n";
        return s.str();
    }
    std::string Dump(const std::string& name) const { return (dir.path() / (name + ".json")).string(); }
    json Read(const std::string& name) const {
        std::ifstream in(Dump(name));
        return json::parse(in);
    }
    GameRun Run(const std::string& script, const std::string& name) const {
        const auto path = dir.path() / (name + ".txt");
        std::ofstream(path) << script << "quit\n";
        return Kestrova("--headless --seed 3 --scene Level2 --data-dir " + (dir.path() / name).string() +
                        " --script " + path.string());
    }
    static double Distance(const json& a, const json& b) {
        return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>(),
                          a[2].get<double>() - b[2].get<double>());
    }

    engine::test::TempDir dir;
};

TEST_F(Level2Test, WalkingAcrossBiomesNodesShowNearAndHideFar) {
    GameRun r = Run(Walk(), "walk");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::set<std::string> biomes;
    int shown = 0, hidden = 0;
    double walked = 0;
    json start;
    for (int i = 0; i < 6; ++i) {
        const json p = Read("walk" + std::to_string(i))["population"];
        ASSERT_TRUE(p["enabled"].get<bool>());
        EXPECT_EQ(p["spawnType"], "Node");
        for (const auto& b : p["playerBiomes"])
            biomes.insert(b.get<std::string>());
        if (i == 0) start = p["player"];
        walked = Distance(start, p["player"]);
        EXPECT_LE(p["registrySize"].get<int>(), p["cap"].get<int>() + 20);
        const double band = p["radii"]["nodeShow"].get<double>(),
                     despawn = p["radii"]["despawn"].get<double>();
        int unshown = 0;
        for (const auto& node : p["nodes"]) {
            const double d = Distance(node["position"], p["player"]);
            // Nodes check every half second, so allow the few units walked since the last check.
            // A group is shown only out of the player's clear view, never popping in before its eyes;
            // a node placed in the last half second has not checked itself yet.
            if (d < band - 5 && !node["inClearView"].get<bool>()) {
                if (node["showing"].get<bool>())
                    ++shown;
                else
                    ++unshown;
            }
            if (d > band + 5 && d < despawn) {
                EXPECT_FALSE(node["showing"].get<bool>()) << "node " << d << " away, dump " << i;
                ++hidden;
            }
        }
        EXPECT_LE(unshown, 1) << "dump " << i;
        for (const auto& e : p["registry"])
            if (e["active"].get<bool>()) {
                EXPECT_LE(Distance(e["position"], p["player"]), despawn + 10.0) << e["name"];
            }
    }
    EXPECT_GT(walked, 200.0);
    EXPECT_GE(biomes.size(), 2u);
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
}

TEST_F(Level2Test, AClickRemovesTheAnimalInTheMiddleOfTheViewAndThePanelSpawnsByID) {
    GameRun first = Run(Walk(1), "look");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Turn towards the nearest shown animal on the ground at the end of the walk and walk up to it.
    auto nearest = [&](const json& p, json& target) {
        double best = 1e9;
        for (const auto& e : p["registry"]) {
            if (!e["active"].get<bool>() || e["name"] == "Hawk" || e["name"] == "Pike") continue;
            if (double d = Distance(e["position"], p["player"]); d < best) best = d, target = e;
        }
        return best;
    };
    // Mouse pixels that turn the view from where it looks to `target` (0.15 degrees per pixel).
    auto turn = [](const json& player, const json& target, double yawFrom, double pitchFrom) {
        const double dx = target["position"][0].get<double>() - player[0].get<double>();
        const double dz = target["position"][2].get<double>() - player[2].get<double>();
        const double dy = target["position"][1].get<double>() + 0.9 - (player[1].get<double>() + 1.7);
        const double yaw = std::atan2(dx, dz) * 180.0 / M_PI;
        const double pitch = std::atan2(dy, std::hypot(dx, dz)) * 180.0 / M_PI;
        return std::pair{yaw - yawFrom, pitch - pitchFrom};
    };
    // Walk up to it in a few legs (it may wander meanwhile), each leg from a fresh dump.
    json target;
    json here = Read("walk0")["population"];
    std::string script = Walk(1);
    double facing = 0.0, reach = nearest(here, target);
    // It stops short of the animal's notice radius: closer, the animal would take flight.
    for (int leg = 0; leg < 4 && reach >= 12.0; ++leg) {
        const double yaw = turn(here["player"], target, facing, 0.0).first;
        facing += yaw;
        std::ostringstream step;
        step << "mouse " << yaw / 0.15 << " 0\nframes 40\nhold w " << std::max(0.0, (reach - 9.0) / 6.0)
             << "\nframes 40\ndump " << Dump("near") << "\n";
        script += step.str();
        GameRun near = Run(script, "near" + std::to_string(leg));
        ASSERT_EQ(near.exitCode, 0) << near.output;
        here = Read("near")["population"];
        reach = nearest(here, target);
    }
    ASSERT_LT(reach, 13.5) << "no animal within reach after walking up to one";
    const auto [yaw2, pitch2] = turn(here["player"], target, facing, 0.0);
    // Aim to the left of it, then sweep right across it (wide enough for the steps it takes meanwhile).
    std::ostringstream aim;
    aim << script << "mouse " << (yaw2 - 15.0) / 0.15 << " " << pitch2 / 0.15 << "\nframes 40\n";
    std::ostringstream clicks, still;
    for (int i = 0; i < 30; ++i) {
        clicks << "mouse " << 1.0 / 0.15 << " 0\npress mouse 0\n";
        still << "mouse " << 1.0 / 0.15 << " 0\nframes 1\n";
    }
    GameRun clicked = Run(aim.str() + clicks.str() + "frames 30\ndump " + Dump("clicked") + "\n", "clicked");
    GameRun looked = Run(aim.str() + still.str() + "frames 30\ndump " + Dump("looked") + "\n", "looked");
    ASSERT_EQ(clicked.exitCode, 0) << clicked.output;
    ASSERT_EQ(looked.exitCode, 0) << looked.output;
    // The two runs differ only by the clicks: the clicked run misses the target's entry.
    const json withClicks = Read("clicked")["population"], without = Read("looked")["population"];
    // The clicks sweep across the target (a herd mate beside it may go too), and remove only
    // population animals.
    EXPECT_LT(withClicks["registrySize"].get<int>(), without["registrySize"].get<int>());
    EXPECT_GE(withClicks["registrySize"].get<int>() + 3, without["registrySize"].get<int>());
    EXPECT_EQ(clicked.output.find("wasn't created with Quorl"), std::string::npos) << clicked.output;

    // Tab opens the panel; the typed ID makes its copies by the player.
    const std::string panel = "Quorl UI(Clone)/SpawnByID/";
    GameRun spawned = Run(Walk(1) + "press tab\ntap " + panel + "QuorlInputField\ntype " + panel +
                              "QuorlInputField deer\ntap " + panel + "QuorlSpawnButton\nframes 2\ndump " +
                              Dump("spawned") + "\n",
                          "spawned");
    ASSERT_EQ(spawned.exitCode, 0) << spawned.output;
    const json dump = Read("spawned");
    int copies = 0;
    std::function<void(const json&)> visit = [&](const json& o) {
        if (o["name"] == "Wildlife Deer(Clone)") {
            ++copies;
            EXPECT_LE(Distance(o["position"], dump["population"]["player"]), 10.5);
        }
        if (o.contains("children"))
            for (const auto& c : o["children"])
                visit(c);
    };
    for (const auto& o : dump["objects"])
        visit(o);
    // "deer" is a wildlife record of one biome.
    EXPECT_EQ(copies, 1);
}

} // namespace
