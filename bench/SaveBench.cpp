// The frame that pays a mission's reward against the median frame, with every sync to disk slowed
// (5 ms, as a slow disk would): the bot plays mission 0 headless at the fixed 60 fps step, from a
// fresh data folder, until the mission is won and paid. A frame's time is the game's own work in
// it (no rendering, no pacing). The reward frame commits the payment (coins, diamonds, experience,
// the player record's file, the map progress) and the analytics events of the win.
//
// Beside the raw work, each benchmark reports the frame as a player sees it at a 60 fps pace
// (paced_*): a frame starts on a 60 Hz tick and is shown on the first tick after its work is done,
// so it lasts max(work, 1/60 s) rounded up to whole ticks; a frame whose work overruns its tick
// takes the next one.
#include "ads/AnalyticsManager.h"
#include "app/CampaignBot.h"
#include "app/Subsystems.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SlowSync.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "levels/GamePlay.h"
#include "state/GlobalValue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 60.0;

struct MissionRun {
    std::vector<double> frameMs;
    int rewardFrame = -1;
    int64_t rewardFrameSyncs = 0; // syncs the game thread made in the reward frame
};

// The game as a player starts it, on the fixed step: the saves loaded, the menu's first frames,
// then the mission scene.
std::unique_ptr<Engine> BootIntoMission() {
    auto engine = std::make_unique<Engine>();
    InstallSubsystems(*engine);
    engine->SetClock(std::make_unique<ManualClock>(kStep));
    content::RegisterAll(*engine);
    if (content::GameAssets* assets = content::GameAssets::Of(*engine)) assets->LoadSaves();
    engine->LoadSceneNow(content::kMainMenuScene);
    for (int i = 0; i < 5; ++i)
        engine->Tick(kStep);
    engine->LoadSceneNow(content::kGameplayScene);
    return engine;
}

bool PlayMission(const std::filesystem::path& dir, MissionRun& run, std::string& error) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!PlayerPrefs::Open(dir, &error) || !Application::SetDataFolder(dir, &error)) return false;
    {
        auto engine = BootIntoMission();
        CampaignBot bot(true, [](const std::string&) {});
        for (int frame = 0; frame < 3600 && run.rewardFrame < 0; ++frame) {
            const int coins = GlobalValue::TotalCoins();
            const int64_t syncs = SlowSync::countOnThisThread();
            const auto start = std::chrono::steady_clock::now();
            bot.Step();
            engine->Tick(kStep);
            const auto end = std::chrono::steady_clock::now();
            run.frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            if (GlobalValue::TotalCoins() > coins) {
                run.rewardFrame = frame;
                run.rewardFrameSyncs = SlowSync::countOnThisThread() - syncs;
            }
        }
    }
    PlayerPrefs::Close();
    if (run.rewardFrame < 0) error = "the bot did not win the mission";
    return run.rewardFrame >= 0;
}

// How long a frame of `workMs` lasts at the 60 Hz pace: whole ticks, at least one.
double PacedMs(double workMs) {
    constexpr double kTickMs = 1000.0 * kStep;
    return std::max(1.0, std::ceil(workMs / kTickMs - 1e-9)) * kTickMs;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Argument: the added wait of every sync in milliseconds.
void BM_MissionRewardFrame(benchmark::State& state) {
    Debug::SetConsoleLevel(spdlog::level::off);
    Application::SetHeadless(true);
    SlowSync::SetDelayMs(int(state.range(0)));
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_save_bench";
    double reward = 0, median = 0, syncs = 0, pacedReward = 0, pacedMedian = 0;
    for (auto _ : state) {
        MissionRun run;
        std::string error;
        if (!PlayMission(dir, run, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        reward += run.frameMs[size_t(run.rewardFrame)];
        median += Median(run.frameMs);
        pacedReward += PacedMs(run.frameMs[size_t(run.rewardFrame)]);
        std::vector<double> paced(run.frameMs.size());
        std::transform(run.frameMs.begin(), run.frameMs.end(), paced.begin(), PacedMs);
        pacedMedian += Median(paced);
        syncs += double(run.rewardFrameSyncs);
    }
    SlowSync::SetDelayMs(0);
    std::filesystem::remove_all(dir);
    const double n = double(state.iterations());
    if (n == 0) return;
    state.counters["reward_ms"] = reward / n;
    state.counters["median_ms"] = median / n;
    state.counters["ratio"] = reward / median;
    state.counters["paced_reward_ms"] = pacedReward / n;
    state.counters["paced_median_ms"] = pacedMedian / n;
    state.counters["paced_ratio"] = pacedReward / pacedMedian;
    state.counters["reward_syncs"] = syncs / n;
    state.SetLabel("sync +" + std::to_string(state.range(0)) + " ms");
}
BENCHMARK(BM_MissionRewardFrame)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same payment driven inside frames of the gameplay scene, many times over: every 37th frame
// pays a reward (the mission payment's operation: coins, diamonds, experience and the player
// record and the map progress in one commit, and the win's analytics event), the other frames only
// run the scene.
void BM_RewardPaymentFrames(benchmark::State& state) {
    Debug::SetConsoleLevel(spdlog::level::off);
    Application::SetHeadless(true);
    SlowSync::SetDelayMs(int(state.range(0)));
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_save_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    if (!PlayerPrefs::Open(dir, &error) || !Application::SetDataFolder(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> paying, other;
    int64_t syncs = 0;
    {
        auto engine = BootIntoMission();
        for (int i = 0; i < 60; ++i)
            engine->Tick(kStep);
        GamePlay* gamePlay = FindObjectOfType<GamePlay>();
        if (!gamePlay) {
            state.SkipWithError("no GamePlay in the gameplay scene");
            return;
        }
        int frame = 0;
        for (auto _ : state) {
            const bool pays = ++frame % 37 == 0;
            const int64_t before = SlowSync::countOnThisThread();
            const auto start = std::chrono::steady_clock::now();
            engine->Tick(kStep);
            if (pays) {
                PlayerPrefs::Batch payment("mission payment");
                gamePlay->Gold = 100;
                gamePlay->Daimond = 1;
                gamePlay->RewardXp = 50;
                gamePlay->LevelSystem();
                gamePlay->UnlockNextLevel();
                if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                    analytics->LogEvent("LevelComplete==0");
            }
            const auto end = std::chrono::steady_clock::now();
            (pays ? paying : other).push_back(std::chrono::duration<double, std::milli>(end - start).count());
            if (pays) syncs += SlowSync::countOnThisThread() - before;
        }
    }
    PlayerPrefs::Close();
    SlowSync::SetDelayMs(0);
    std::filesystem::remove_all(dir);
    if (paying.empty() || other.empty()) return;
    state.counters["reward_ms"] = Median(paying);
    state.counters["reward_max_ms"] = *std::max_element(paying.begin(), paying.end());
    state.counters["median_ms"] = Median(other);
    state.counters["ratio"] = Median(paying) / Median(other);
    std::vector<double> pacedPaying(paying.size()), pacedOther(other.size());
    std::transform(paying.begin(), paying.end(), pacedPaying.begin(), PacedMs);
    std::transform(other.begin(), other.end(), pacedOther.begin(), PacedMs);
    state.counters["paced_reward_ms"] = Median(pacedPaying);
    state.counters["paced_reward_max_ms"] = *std::max_element(pacedPaying.begin(), pacedPaying.end());
    state.counters["paced_median_ms"] = Median(pacedOther);
    state.counters["paced_ratio"] = Median(pacedPaying) / Median(pacedOther);
    state.counters["reward_syncs"] = double(syncs) / double(paying.size());
    state.SetLabel("sync +" + std::to_string(state.range(0)) + " ms");
}
BENCHMARK(BM_RewardPaymentFrames)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1200);

// One payment's commit alone, on the main thread: four balances and counters, the map progress
// text and the player record's file in one batch. The main thread's share of a save, whatever the
// disk (the flushes happen on the background thread).
void BM_PaymentCommit(benchmark::State& state) {
    Debug::SetConsoleLevel(spdlog::level::off);
    SlowSync::SetDelayMs(int(state.range(0)));
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_save_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    if (!PlayerPrefs::Open(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string progress(2400, 'p'), record(900, 'r');
    int n = 0;
    int64_t syncs = 0;
    for (auto _ : state) {
        const int64_t before = SlowSync::countOnThisThread();
        {
            PlayerPrefs::Batch payment("mission payment");
            PlayerPrefs::SetInt("TotalCoins", 2000 + ++n);
            PlayerPrefs::SetInt("TotalDiamonds", 50 + n);
            PlayerPrefs::SetInt("totalkils_", n);
            PlayerPrefs::SetString("SaveMapData", progress + std::to_string(n));
            PlayerPrefs::SaveFile(dir / "saveload.json", record + std::to_string(n));
        }
        syncs += SlowSync::countOnThisThread() - before;
    }
    PlayerPrefs::Close();
    SlowSync::SetDelayMs(0);
    std::filesystem::remove_all(dir);
    state.counters["main_thread_syncs"] =
        benchmark::Counter(double(syncs), benchmark::Counter::kAvgIterations);
    state.SetLabel("sync +" + std::to_string(state.range(0)) + " ms");
}
BENCHMARK(BM_PaymentCommit)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
