// Crash test: each operation that changes stored values is run with the game killed (SIGKILL) at
// every commit point in turn; a restart must then show the state before or the state after the
// operation, and the preference store must pass SQLite's integrity check.
#include "engine/platform/Database.h"
#include "engine/platform/Statement.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::test::TempDir;
using nlohmann::json;

constexpr const char* kMenuSteps = "wait-scene MainMenu\n"
                                   "frames 3\n"
                                   "click MainMenu(Clone)/Privacypolicy/Card/btnAccept\n"
                                   "click MainMenu(Clone)/Side/btnPlay\n"
                                   "frames 2\n";

struct Operation {
    const char* name;
    const char* args;   // beside --headless --data-dir
    const char* script; // null: none
    bool seeded;        // starts from a folder a first run has seeded
};

const Operation kOperations[] = {
    {"FirstRun", "--frames 30", nullptr, false},
    {"UpgradePurchase", "",
     "click CharacterSelection(Clone)/TabUPGRADES\n"
     "frames 2\n"
     "click CharacterSelection(Clone)/winAttribute/HealthRow/btnPlus\n"
     "frames 2\n",
     true},
    {"SkillPurchase", "",
     "click CharacterSelection(Clone)/TabSKILLS\n"
     "frames 2\n"
     "click CharacterSelection(Clone)/winSkills/SkillDetail/btnBuySkill\n"
     "frames 2\n",
     true},
    {"CharacterPurchase", "",
     "click CharacterSelection(Clone)/winCusomization/btnRight\n"
     "click CharacterSelection(Clone)/winCusomization/Card/btnBuyWithCoins\n"
     "frames 2\n",
     true},
    {"MissionWonAndPaid", "--autoplay --scene Gameplay --frames 3600", nullptr, true},
    {"RewardedPayment", "", "frames 3\npay-reward 200 1\nframes 2\n", true},
};

// Values that belong to other operations of the same run (a kill, the privacy notice, the chosen
// character shown by the selection screen), so they may be ahead of the operation under test.
bool OtherOperation(const std::string& key) {
    return key == "totalkils_" || key == "Privacy_" || key == "updatedetail" || key == "CurrentPlayer";
}

void Copy(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

std::string RunOperation(const fs::path& dir, const Operation& op, const std::string& environment,
                         GameRun* out) {
    std::string args = std::string("--headless --data-dir ") + dir.string() + " " + op.args;
    if (op.script) {
        const fs::path script = dir.parent_path() / (dir.filename().string() + "-script.txt");
        const bool menu = std::string(op.args).empty();
        std::ofstream(script) << (menu ? kMenuSteps : "") << op.script << "quit\n";
        args += " --script " + script.string();
    }
    *out = Kestrova(args, environment);
    return out->output;
}

// What a restarted game shows: its preferences and the player record it runs on.
json Restarted(const fs::path& dir) {
    const fs::path dump = dir.parent_path() / (dir.filename().string() + "-dump.json");
    const fs::path script = dir.parent_path() / (dir.filename().string() + "-restart.txt");
    std::ofstream(script) << "frames 5\ndump " << dump.string() << "\n";
    GameRun r = Kestrova("--headless --data-dir " + dir.string() + " --script " + script.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    json d = json::parse(in, nullptr, false);
    if (d.is_discarded()) return json("no dump");
    json state;
    for (auto& [key, value] : d["prefs"].items())
        if (!OtherOperation(key)) state["prefs"][key] = value;
    state["player"] = d["player"];
    state["player"].erase("maxHuntAnimal");
    return state;
}

// The values of `state` that differ from `reference`, for failure messages.
std::string Differences(const json& state, const json& reference) {
    std::string out;
    for (const json& change : json::diff(reference, state))
        out += "\n  " + change.dump().substr(0, 200);
    return out;
}

std::string IntegrityCheck(const fs::path& dir) {
    std::string error;
    auto db = engine::Database::Open(dir / "prefs.sqlite3", &error);
    if (!db) return error;
    engine::Statement check(*db, "PRAGMA integrity_check");
    if (check.Step() != engine::Statement::StepResult::Row) return check.error();
    return check.ColumnText(0);
}

class Crash : public testing::TestWithParam<Operation> {};

TEST_P(Crash, EveryKillPointLeavesTheStateBeforeOrAfterTheOperation) {
    const Operation& op = GetParam();
    TempDir root;
    const fs::path base = root.path() / "base";
    fs::create_directories(base);
    GameRun r;
    if (op.seeded) {
        Kestrova("--headless --frames 5 --data-dir " + base.string());
        ASSERT_TRUE(fs::exists(base / "saveload.json"));
    }

    const fs::path work = root.path() / "work";
    Copy(base, work);
    const json before = Restarted(work);
    Copy(base, work);
    RunOperation(work, op, "", &r);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json after = Restarted(work);
    if (op.seeded) {
        ASSERT_FALSE(before == after) << "the operation changed nothing";
    }

    int tried = 0, passed = 0;
    for (int n = 1; n < 500; ++n) {
        Copy(base, work);
        RunOperation(work, op, "KESTROVA_KILL_AT_COMMIT=" + std::to_string(n) + " ", &r);
        if (r.output.find("killed at commit point") == std::string::npos) {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            break;
        }
        ++tried;
        const std::string integrity = IntegrityCheck(work);
        const json state = Restarted(work);
        const bool ok = integrity == "ok" && (state == before || state == after);
        EXPECT_EQ(integrity, "ok") << "kill point " << n;
        EXPECT_TRUE(state == before || state == after)
            << "kill point " << n << " (" << r.output.substr(r.output.rfind("killed at"))
            << ")\nfrom the state before:" << Differences(state, before)
            << "\nfrom the state after:" << Differences(state, after);
        passed += ok;
    }
    EXPECT_GT(tried, 0);
    std::printf("crash test %s: %d kill points tried, %d passed\n", op.name, tried, passed);
}

INSTANTIATE_TEST_SUITE_P(Operations, Crash, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& p) { return p.param.name; });

} // namespace
