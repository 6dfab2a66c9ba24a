// Crash test: each operation that changes stored values is run with the game killed (SIGKILL) at
// every commit point of the main thread in turn, and at every flush point of the background flush
// thread (a sample of them under the sanitizers); a restart must then show the state before or the
// state after the operation, and the preference store must pass SQLite's integrity check.
#include "engine/platform/Database.h"
#include "engine/platform/Statement.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Under the sanitizers, which run the game several times slower, the points are sampled.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
// Under the sanitizers the power-cut tests of single operations try every this many points (odd
// and even ones in turn: a cut drops what was not synced at odd points, tears it at even ones).
constexpr int kPowerCutStride = 37;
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

// A restart of the game on `dir` that writes what it shows to `dump` (with `environment`).
GameRun Restart(const fs::path& dir, const fs::path& dump, const std::string& environment = "") {
    const fs::path script = dir.parent_path() / (dir.filename().string() + "-restart.txt");
    std::ofstream(script) << "frames 5\ndump " << dump.string() << "\n";
    return Kestrova("--headless --data-dir " + dir.string() + " --script " + script.string(), environment);
}

// What a restarted game shows: its preferences and the player record it runs on.
json Restarted(const fs::path& dir) {
    const fs::path dump = dir.parent_path() / (dir.filename().string() + "-dump.json");
    GameRun r = Restart(dir, dump);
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

// The two kinds of kill points: the main thread's commits, the background thread's flushes.
struct PointKind {
    const char* name;
    const char* variable; // the switch that names the point
    const char* marker;   // what the killed game prints before the point's name
};
constexpr PointKind kCommitPoints{"commit", "KESTROVA_KILL_AT_COMMIT", "killed at commit point: "};
constexpr PointKind kFlushPoints{"flush", "KESTROVA_KILL_AT_FLUSH", "killed at flush point: "};
// A power cut at the N-th write or sync of a save, by any thread: what was not yet synced is lost.
constexpr PointKind kPowerCuts{"power cut", "KESTROVA_POWER_CUT_AT", "power cut at point "};

// What one kill left: the point it hit, the store's integrity check and the restarted state.
struct Kill {
    int point = 0;
    std::string where, integrity;
    json state;
    // Kills during the start-up repair of what this kill left (the save journal's files put in
    // place), each followed by a plain restart: none may change what the restart shows.
    std::vector<Kill> repairs;
};

int JournalRows(const fs::path& dir) {
    std::string error;
    auto db = engine::Database::Open(dir / "prefs.sqlite3", &error);
    if (!db) return 0;
    engine::Statement count(*db, "SELECT count(*) FROM save_journal");
    return count.Step() == engine::Statement::StepResult::Row ? int(count.ColumnInt64(0)) : 0;
}

// Kills the restart on (a copy of) `left` at each commit point of its start-up repair in turn
// (the journal's files written, the journal cleared), then restarts it plainly.
std::vector<Kill> KillDuringRepair(const fs::path& left, const fs::path& work) {
    constexpr const char* kMarker = "killed at commit point: ";
    std::vector<Kill> kills;
    for (int n = 1;; ++n) {
        Copy(left, work);
        GameRun r = Restart(work, work.string() + "-ignored.json",
                            "KESTROVA_KILL_AT_COMMIT=" + std::to_string(n) + " ");
        const size_t at = r.output.rfind(kMarker);
        if (at == std::string::npos) break;
        const size_t from = at + std::strlen(kMarker);
        Kill k;
        k.point = n;
        k.where = r.output.substr(from, r.output.find('\n', from) - from);
        // Past the repair: the restart's own saves, which the other kills cover.
        if (k.where.rfind("repair: ", 0) != 0 && k.where.rfind("rename ", 0) != 0) break;
        k.integrity = IntegrityCheck(work);
        k.state = Restarted(work);
        kills.push_back(std::move(k));
    }
    return kills;
}
struct Kills {
    std::vector<Kill> kills; // in the order of their points
    GameRun end{0, ""};      // the first run that was not killed: past the last commit point
};

// Runs `run` (in a fresh copy of `base`, with the environment that kills the game) at point
// `first`, first + stride, first + 2 * stride, ... of `kind` until a run is not killed; several runs
// at a time, each worker in a folder of its own.
// A kill that leaves save journal rows behind gets its start-up repair killed too, every
// `repairEvery`-th such kill (0: none).
Kills KillAtEveryPoint(
    const PointKind& kind, const fs::path& root, const fs::path& base, int stride, int repairEvery,
    const std::function<GameRun(const fs::path& work, const std::string& environment)>& run, int first = 1) {
    constexpr int kMaxPoints = 20000;
    const std::string marker = kind.marker;
    std::vector<std::optional<Kill>> found(kMaxPoints);
    std::atomic<int> next{first}, end{kMaxPoints}, journalled{0};
    std::mutex endMutex;
    Kills out;
    int endPoint = kMaxPoints;
    auto worker = [&](int id) {
        const fs::path work = root / ("work" + std::to_string(id));
        for (int n; (n = next.fetch_add(stride)) < end.load();) {
            Copy(base, work);
            GameRun r = run(work, std::string(kind.variable) + "=" + std::to_string(n) + " ");
            const size_t at = r.output.rfind(marker);
            if (at == std::string::npos) {
                std::lock_guard lock(endMutex);
                if (n < endPoint) {
                    endPoint = n;
                    out.end = r;
                    end.store(n);
                }
                continue;
            }
            Kill k;
            k.point = n;
            const size_t from = at + marker.size();
            k.where = r.output.substr(from, r.output.find('\n', from) - from);
            k.integrity = IntegrityCheck(work);
            if (repairEvery > 0 && JournalRows(work) > 0 && journalled.fetch_add(1) % repairEvery == 0) {
                const fs::path left = root / ("left" + std::to_string(id));
                Copy(work, left);
                k.repairs = KillDuringRepair(left, root / ("repair" + std::to_string(id)));
            }
            k.state = Restarted(work);
            found[size_t(n)] = std::move(k);
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i)
        pool.emplace_back(worker, int(i));
    for (std::thread& t : pool)
        t.join();
    for (int n = first; n < endPoint; n += stride) {
        if (found[size_t(n)])
            out.kills.push_back(std::move(*found[size_t(n)]));
        else
            out.kills.push_back({n, "not killed, though a later point was", "", json(), {}});
    }
    return out;
}

std::string RepairName(const PointKind& kind, const Kill& k, const Kill& r) {
    return std::string(kind.name) + " point " + std::to_string(k.point) + " (" + k.where +
           "), then the restart's commit point " + std::to_string(r.point) + " (" + r.where + ")";
}

class Crash : public testing::TestWithParam<Operation> {};

// Under the sanitizers the single operations' kill points are sampled: every this many, from a
// point that differs by operation, so that between them the operations still reach every step.
constexpr int kCrashStride = kSanitized ? 3 : 1;

int OperationIndex(const Operation& op) {
    for (size_t i = 0; i < std::size(kOperations); ++i)
        if (std::strcmp(kOperations[i].name, op.name) == 0) return int(i);
    return 0;
}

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

    for (const PointKind& kind : {kCommitPoints, kFlushPoints}) {
        const Kills result = KillAtEveryPoint(
            kind, root.path(), base, kCrashStride, kSanitized ? 48 : 4,
            [&](const fs::path& dir, const std::string& env) {
                GameRun run;
                RunOperation(dir, op, env, &run);
                return run;
            },
            1 + OperationIndex(op) % kCrashStride);
        EXPECT_EQ(result.end.exitCode, 0) << result.end.output;
        int tried = 0, passed = 0, repairsTried = 0, repairsPassed = 0;
        for (const Kill& k : result.kills) {
            for (const Kill& repair : k.repairs) {
                ++repairsTried;
                EXPECT_EQ(repair.integrity, "ok") << RepairName(kind, k, repair);
                EXPECT_EQ(repair.state, k.state)
                    << RepairName(kind, k, repair) << ": the repair, interrupted, changed the outcome:"
                    << Differences(repair.state, k.state);
                repairsPassed += repair.integrity == "ok" && repair.state == k.state;
            }
            ++tried;
            const bool ok = k.integrity == "ok" && (k.state == before || k.state == after);
            EXPECT_EQ(k.integrity, "ok") << kind.name << " point " << k.point << " (" << k.where << ")";
            EXPECT_TRUE(k.state == before || k.state == after)
                << kind.name << " point " << k.point << " (" << k.where
                << ")\nfrom the state before:" << Differences(k.state, before)
                << "\nfrom the state after:" << Differences(k.state, after);
            passed += ok;
        }
        EXPECT_GT(tried, 0) << kind.name;
        std::printf("crash test %s (%s points): %d kill points tried, %d passed; %d kill points in the "
                    "start-up repair, %d passed\n",
                    op.name, kind.name, tried, passed, repairsTried, repairsPassed);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, Crash, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& p) { return p.param.name; });

// The same operations under power cuts: at every write or sync of a save (every few under the
// sanitizers) the power goes, losing or tearing what was not yet synced, and the restart must show
// the state before or after the operation, with a store that passes the integrity check.
class PowerCut : public testing::TestWithParam<Operation> {};

TEST_P(PowerCut, EveryCutLeavesTheStateBeforeOrAfterTheOperation) {
    const Operation& op = GetParam();
    TempDir root;
    const fs::path base = root.path() / "base";
    fs::create_directories(base);
    if (op.seeded) {
        ASSERT_EQ(Kestrova("--headless --frames 5 --data-dir " + base.string()).exitCode, 0);
    }
    const fs::path work = root.path() / "work";
    Copy(base, work);
    const json before = Restarted(work);
    Copy(base, work);
    GameRun r;
    RunOperation(work, op, "", &r);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json after = Restarted(work);

    const auto started = std::chrono::steady_clock::now();
    const Kills result = KillAtEveryPoint(kPowerCuts, root.path(), base, kSanitized ? kPowerCutStride : 1, 0,
                                          [&](const fs::path& dir, const std::string& env) {
                                              GameRun run;
                                              RunOperation(dir, op, env, &run);
                                              return run;
                                          });
    EXPECT_EQ(result.end.exitCode, 0) << result.end.output;
    int passed = 0;
    for (const Kill& k : result.kills) {
        const bool ok = k.integrity == "ok" && (k.state == before || k.state == after);
        EXPECT_EQ(k.integrity, "ok") << "power cut " << k.where;
        EXPECT_TRUE(k.state == before || k.state == after)
            << "power cut " << k.where << "\nfrom the state before:" << Differences(k.state, before)
            << "\nfrom the state after:" << Differences(k.state, after);
        passed += ok;
    }
    EXPECT_GT(result.kills.size(), 0u);
    std::printf("power-cut test %s: %zu cut points tried, %d passed (%.1f s)\n", op.name, result.kills.size(),
                passed, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

INSTANTIATE_TEST_SUITE_P(Operations, PowerCut, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<Operation>& p) { return p.param.name; });

// A player's burst of operations in one run: a reward, two hundred upgrades, every skill and every
// character (for coins and for diamonds), small rewards between them, then a mission won and a
// last reward. Each entry is one operation (with the clicks that lead to it).
std::vector<std::string> BurstOperations() {
    std::vector<std::string> ops;
    ops.push_back("pay-reward 500000 300\nframes 2\n");
    const char* rows[] = {"HealthRow", "DefenceRow", "AttackRow", "SpeedRow"};
    for (int i = 0; i < 200; ++i)
        ops.push_back(std::string(i == 0 ? "click CharacterSelection(Clone)/TabUPGRADES\nframes 2\n" : "") +
                      "click CharacterSelection(Clone)/winAttribute/" + rows[i % 4] + "/btnPlus\nframes 2\n");
    ops.push_back("pay-reward 10 1\nframes 2\n");
    for (int k = 1; k < 4; ++k)
        ops.push_back(
            std::string(k == 1 ? "click CharacterSelection(Clone)/TabSKILLS\nframes 2\n" : "") +
            "click CharacterSelection(Clone)/winSkills/SkillList/Skill" + std::to_string(k) +
            "\nframes 2\nclick CharacterSelection(Clone)/winSkills/SkillDetail/btnBuySkill\nframes 2\n");
    ops.push_back("pay-reward 10 1\nframes 2\n");
    for (int c = 1; c < 6; ++c)
        ops.push_back(std::string(c == 1 ? "click CharacterSelection(Clone)/TabANIMALS\nframes 2\n" : "") +
                      "click CharacterSelection(Clone)/winCusomization/btnRight\nframes 1\n"
                      "click CharacterSelection(Clone)/winCusomization/Card/" +
                      (c % 2 ? "btnBuyWithCoins" : "btnBuyWithDiamonds") + "\nframes 2\n");
    ops.push_back("autoplay-mission\nframes 2\n");
    ops.push_back("pay-reward 150 2\nframes 2\n");
    return ops;
}

// The burst as one script; with `dumps`, the game's state is written after every operation i to
// dumps/i.json (0: before the first).
std::string BurstScript(const std::vector<std::string>& ops, const fs::path& dumps) {
    std::string script = kMenuSteps;
    auto dump = [&](size_t i) {
        if (!dumps.empty()) script += "dump " + (dumps / (std::to_string(i) + ".json")).string() + "\n";
    };
    dump(0);
    for (size_t i = 0; i < ops.size(); ++i) {
        script += ops[i];
        dump(i + 1);
    }
    return script + "quit\n";
}

// The part of a dump a crash must keep whole, as Restarted() reads it.
json Durable(const json& d) {
    json state;
    for (auto& [key, value] : d["prefs"].items())
        if (!OtherOperation(key)) state["prefs"][key] = value;
    state["player"] = d["player"];
    state["player"].erase("maxHuntAnimal");
    return state;
}

// The state after each operation of the burst, from one uninterrupted run (states[0]: before the
// first); the restart after it must show the last.
void BurstStates(const fs::path& root, const fs::path& base, const std::vector<std::string>& ops,
                 std::vector<json>& states) {
    const fs::path dumps = root / "dumps";
    fs::create_directories(dumps);
    const fs::path full = root / "full";
    Copy(base, full);
    const fs::path script = root / "burst.txt";
    std::ofstream(script) << BurstScript(ops, dumps);
    GameRun r = Kestrova("--headless --data-dir " + full.string() + " --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (size_t i = 0; i <= ops.size(); ++i) {
        std::ifstream in(dumps / (std::to_string(i) + ".json"));
        states.push_back(Durable(json::parse(in, nullptr, false)));
        if (i > 0) {
            EXPECT_NE(states[i], states[i - 1]) << "operation " << i << " changed nothing:\n" << ops[i - 1];
        }
    }
    const json finished = Restarted(full);
    EXPECT_EQ(finished, states.back()) << Differences(finished, states.back());
}

TEST(CrashBurst, EveryKillPointLeavesTheStateAfterAWholeNumberOfOperations) {
    TempDir root;
    const fs::path base = root.path() / "base";
    fs::create_directories(base);
    ASSERT_EQ(Kestrova("--headless --frames 5 --data-dir " + base.string()).exitCode, 0);
    const std::vector<std::string> ops = BurstOperations();
    std::vector<json> states;
    ASSERT_NO_FATAL_FAILURE(BurstStates(root.path(), base, ops, states));
    const fs::path killScript = root.path() / "burst-kill.txt";
    std::ofstream(killScript) << BurstScript(ops, {});

    // Every commit point and every flush point (under the sanitizers, which run the game several
    // times slower, every twelfth commit point and every sixteenth flush point), several at a time,
    // each in a folder of its own.
    constexpr int kCommitStride = kSanitized ? 12 : 1;
    constexpr int kFlushStride = kSanitized ? 16 : 1;
    for (const PointKind& kind : {kCommitPoints, kFlushPoints}) {
        const bool commits = kind.variable == kCommitPoints.variable;
        const Kills result = KillAtEveryPoint(
            kind, root.path(), base, commits ? kCommitStride : kFlushStride, kSanitized ? 0 : 32,
            [&](const fs::path& dir, const std::string& env) {
                return Kestrova("--headless --data-dir " + dir.string() + " --script " + killScript.string(),
                                env);
            });
        EXPECT_EQ(result.end.exitCode, 0) << result.end.output;

        int tried = 0, passed = 0, last = 0;
        std::map<std::string, std::pair<int, int>> byStep; // point: tried, passed
        for (const Kill& k : result.kills) {
            ++tried;
            int matched = -1; // the operations the restarted state shows done
            for (size_t i = 0; i < states.size() && matched < 0; ++i)
                if (k.state == states[i]) matched = int(i);
            // A later commit point never shows fewer operations done: nothing committed is lost.
            // Not so for flush points: the main thread runs ahead of the flush thread by a different
            // number of operations in every run, so the N-th flush falls after a different operation.
            const bool ordered = !commits || matched >= last;
            const bool ok = k.integrity == "ok" && matched >= 0 && ordered;
            EXPECT_EQ(k.integrity, "ok") << kind.name << " point " << k.point << " (" << k.where << ")";
            EXPECT_GE(matched, 0) << kind.name << " point " << k.point << " (" << k.where
                                  << "): the state after no whole number of operations; from the nearest:"
                                  << Differences(k.state, states[size_t(last)]);
            if (commits && matched >= 0) {
                EXPECT_GE(matched, last)
                    << "commit point " << k.point << " (" << k.where << ") lost operations";
                last = std::max(last, matched);
            }
            if (!commits && matched >= 0) last = matched;
            passed += ok;
            for (const Kill& repair : k.repairs) {
                const bool same = repair.integrity == "ok" && repair.state == k.state;
                EXPECT_TRUE(same) << RepairName(kind, k, repair)
                                  << ": the repair, interrupted, changed the outcome:"
                                  << Differences(repair.state, k.state);
                auto& [repairTried, repairPassed] = byStep["(in the start-up repair) " + repair.where];
                ++repairTried;
                repairPassed += same;
            }
            auto& [stepTried, stepPassed] = byStep[k.where];
            ++stepTried;
            stepPassed += ok;
        }
        EXPECT_GT(tried, 0) << kind.name;
        std::printf("crash test burst (%zu operations, %s points): %d kill points tried, %d passed\n",
                    ops.size(), kind.name, tried, passed);
        for (const auto& [step, counts] : byStep)
            std::printf("  %-45s %d tried, %d passed\n", step.c_str(), counts.first, counts.second);
    }
}

// The power-cut test of the burst: every few hundredth write or sync of a save (the burst makes
// thousands), the restart shows the state after a whole number of operations.
TEST(PowerCutBurst, EveryCutLeavesTheStateAfterAWholeNumberOfOperations) {
    TempDir root;
    const fs::path base = root.path() / "base";
    fs::create_directories(base);
    ASSERT_EQ(Kestrova("--headless --frames 5 --data-dir " + base.string()).exitCode, 0);
    const std::vector<std::string> ops = BurstOperations();
    std::vector<json> states;
    ASSERT_NO_FATAL_FAILURE(BurstStates(root.path(), base, ops, states));
    const fs::path killScript = root.path() / "burst-cut.txt";
    std::ofstream(killScript) << BurstScript(ops, {});

    const auto started = std::chrono::steady_clock::now();
    const Kills result = KillAtEveryPoint(kPowerCuts, root.path(), base, kSanitized ? 1501 : 29, 0,
                                          [&](const fs::path& dir, const std::string& env) {
                                              return Kestrova("--headless --data-dir " + dir.string() +
                                                                  " --script " + killScript.string(),
                                                              env);
                                          });
    EXPECT_EQ(result.end.exitCode, 0) << result.end.output;
    int passed = 0;
    for (const Kill& k : result.kills) {
        int matched = -1;
        for (size_t i = 0; i < states.size() && matched < 0; ++i)
            if (k.state == states[i]) matched = int(i);
        EXPECT_EQ(k.integrity, "ok") << "power cut " << k.where;
        EXPECT_GE(matched, 0) << "power cut " << k.where << ": the state after no whole number of operations";
        passed += k.integrity == "ok" && matched >= 0;
    }
    EXPECT_GT(result.kills.size(), 0u);
    std::printf("power-cut test burst (%zu operations): %zu cut points tried, %d passed (%.1f s)\n",
                ops.size(), result.kills.size(), passed,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

} // namespace
