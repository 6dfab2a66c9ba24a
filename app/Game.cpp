#include "app/Game.h"

#include <algorithm>

#include "app/AdsDump.h"
#include "app/BugReport.h"
#include "app/CampaignBot.h"
#include "app/ContentWatcher.h"
#include "app/EndState.h"
#include "app/FreeRoamDump.h"
#include "app/MenuDump.h"
#include "app/MissionDump.h"
#include "app/PopulationDump.h"
#include "app/PopulationWatch.h"
#include "app/SaveSnapshot.h"
#include "app/ScriptDriver.h"
#include "app/StateDump.h"
#include "app/Subsystems.h"
#include "app/UiDump.h"
#include "app/Version.h"
#include "app/WorldDump.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/GameData.h"
#include "content/TemplateNames.h"
#include "content/level1/Level1Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/replay/InputPlayback.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayClock.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Screen.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/ads/FallbackAdNetwork.h"
#include "sdk/ads/PrimaryAdNetwork.h"
#include "state/CharactersData.h"
#include "state/GameSaveFiles.h"
#include "state/GlobalValue.h"
#include "state/PlayerData.h"
#include "ui/DesktopSettings.h"
#include "ui/ScreenNotice.h"
#include "world/QuorlSystem.h"

#include <csignal>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

using namespace engine;

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
// The slowest frames --stats prints at quit, with what ran in them.
constexpr size_t kSlowestFramesShown = 8;

// A data folder of its own for a playback, removed when the run is over.
struct ScratchFolder {
    std::filesystem::path path;
    bool Make(std::string* error) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            if (error)
                *error =
                    "cannot make a scratch data folder in " + std::filesystem::temp_directory_path().string();
            return false;
        }
        path = pattern;
        return true;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// An empty preference file beside the game's other saves is a damaged store, not a fresh install:
// seeding it would reset the saved player record.
bool EmptyStoreBesideSaves(const std::filesystem::path& folder, std::string& message) {
    std::error_code ec;
    const std::filesystem::path store = folder / "prefs.sqlite3";
    if (!std::filesystem::is_regular_file(store, ec) || std::filesystem::file_size(store, ec) != 0 || ec)
        return false;
    for (const std::filesystem::path& save : {PlayerData::FilePath(), CharactersData::SaveFilePath()})
        if (std::filesystem::exists(save, ec)) {
            message =
                "the preference store '" + store.string() + "' is empty while '" + save.string() +
                "' holds saved progress; restore the store or move the saves away (nothing was changed)";
            return true;
        }
    return false;
}

// Held for the whole run: one game per data folder.
std::unique_ptr<FolderLock> gFolderLock;

// Data folder, log file and preference store; the message says what went wrong.
bool OpenDataFolder(const CommandLine& options, std::string& message) {
    std::string error;
    std::filesystem::path folder = Application::ResolveDataFolder(options.dataDir);
    if (!Application::SetDataFolder(folder, &error)) {
        message = "cannot use the data folder '" + folder.string() + "': " + error;
        return false;
    }
    // Before anything in the folder is read or written: a second game on it would erase the
    // first one's play with its own saves.
    switch (FolderLock::Acquire(Application::persistentDataPath(), gFolderLock, &error)) {
    case FolderLock::Result::Locked:
        break;
    case FolderLock::Result::HeldElsewhere:
        message = "another Kestrova is already running on the data folder '" +
                  Application::persistentDataPath().string() + "'; close it first (nothing was changed)";
        return false;
    case FolderLock::Result::Unavailable:
        // Only a folder that cannot be written has no lock file; nothing is saved into it.
        break;
    }
    if (EmptyStoreBesideSaves(Application::persistentDataPath(), message)) return false;
    // The previous run's log is kept (a crashed run's log is what one wants to read).
    const bool kept = Debug::KeepPreviousLog(Application::persistentDataPath());
    Debug::OpenLogFile(Application::persistentDataPath(), &error, /*append=*/!kept);
    // Temporary files of saves a crash interrupted; only names the atomic writer makes.
    for (const std::filesystem::path& stale :
         AtomicFile::RemoveStaleTemporaries(Application::persistentDataPath()))
        Debug::Log("Removed the temporary file of an interrupted save: {}", stale.string());
    GameSaveFiles::Register();
    if (!PlayerPrefs::Open(Application::persistentDataPath(), &error)) {
        message = "cannot open the preference store in '" + Application::persistentDataPath().string() +
                  "': " + error;
        return false;
    }
    return true;
}

// The two simulated ad networks as ads.json and the command line set them; their fill draws are
// seeded from the run's seed, so a headless run serves the same ads every time.
void ConfigureAdNetworks(const CommandLine& options, uint32_t seed) {
    AdsSettings ads = content::GameData::Current().ads;
    if (options.adsFill) {
        ads.first.network.fillRate = options.adsFill->first;
        ads.second.network.fillRate = options.adsFill->second;
    }
    ads.first.network.seed = seed;
    ads.second.network.seed = seed + 1;
    sdk::PrimaryAdNetwork::Configure(ads.first.network, ads.first.appId);
    sdk::FallbackAdNetwork::Configure(ads.second.network, {ads.second.rewardedVideoPlacement});
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    // A browser page has its canvas; Node.js has none.
    return EM_ASM_INT({ return typeof document == 'object' ? 1 : 0; }) != 0;
#else
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#endif
}

// One run of the game: its engine (and window), torn down the same way however the run ends —
// the ad networks' threads stop, the engine unloads its scenes, then the preference store closes.
struct GameSession {
    std::unique_ptr<Engine> engine;
    RenderSystem* window = nullptr;
    bool adNetworksConfigured = false;
    // A replay being played back (its inputs, clock and start), or null.
    const Replay* replay = nullptr;
    // Everything that reaches the game, kept for --record and for the bug-report key; null when
    // nothing is kept (headless without --record, and playbacks).
    std::unique_ptr<InputRecorder> recorder;

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() { Close(); }
    // False when the store could not save everything at the end (kept for the next start).
    bool Close() {
        if (closed) return saved;
        closed = true;
        if (adNetworksConfigured) {
            sdk::PrimaryAdNetwork::Shutdown();
            sdk::FallbackAdNetwork::Shutdown();
        }
        engine.reset();
        saved = PlayerPrefs::Close();
        return saved;
    }

private:
    bool closed = false;
    bool saved = true;
};

// The engine with its subsystems, the window and sound when there is one, the content and the
// start scene. kExitOk, or the exit code of why the run cannot start (already reported).
int Boot(const CommandLine& options, uint32_t seed, GameSession& session, std::ostream& err) {
    session.engine = std::make_unique<Engine>();
    Engine& engine = *session.engine;
    InstallSubsystems(engine);
    // Headless: a fixed step and loads finished before the next frame, the same on every
    // machine. In a window: the real clock, loads truly in the background, sound on.
    if (options.headless) {
        engine.SetClock(std::make_unique<ManualClock>(kHeadlessStep));
    } else {
        WindowOptions windowOptions;
        windowOptions.sizeFile = Application::persistentDataPath() / "window.json";
        // A screenshot run is taken at the standard size, whatever the player last chose, and a
        // size or fullscreen asked for on the command line is for this run only.
        windowOptions.rememberSize = !options.screenshot && !options.window && !options.fullscreen;
        windowOptions.saveSize = windowOptions.rememberSize;
        if (options.window)
            windowOptions.width = options.window->first, windowOptions.height = options.window->second;
        // A playback opens the window at the recorded size, so the screen is laid out the same.
        if (session.replay && session.replay->screen.x > 0) {
            windowOptions.width = session.replay->screen.x, windowOptions.height = session.replay->screen.y;
            windowOptions.rememberSize = windowOptions.saveSize = false;
            windowOptions.fullscreen = false;
        }
        windowOptions.fullscreen = options.fullscreen;
        std::string why;
        std::unique_ptr<RenderSystem> created = RenderSystem::Create(windowOptions, &why);
        if (!created) {
            err << "kestrova: " << why << "\n";
            return kExitBadData;
        }
        created->SetScreenshotFolder(Application::persistentDataPath());
        // What the player does in a playback's window is not the recorded run's input.
        if (session.replay) created->SetInputEnabled(false);
        session.window = static_cast<RenderSystem*>(engine.AddSubsystem(std::move(created)));
        engine.AddSubsystem(std::make_unique<AudioSystem>());
        engine.SetDeterministicLoads(false);
    }
    content::RegisterAll(engine);
    // The saved player record, read once, before anything in the game can save it.
    if (content::GameAssets* assets = content::GameAssets::Of(engine)) assets->LoadSaves();
    // The graphics quality the player chose (Low when none is stored), from the first frame on.
    QualitySettings::SetQualityLevel(
        std::clamp(GlobalValue::SelectQuality(), 0, int(QualitySettings::levels().size()) - 1));
    // Graphics asked for on the command line hold for this run only: nothing is stored.
    if (options.quality) {
        const std::vector<std::string> names = QualitySettings::names();
        QualitySettings::SetQualityLevel(
            int(std::find(names.begin(), names.end(), *options.quality) - names.begin()));
    }
    if (options.renderScale) QualitySettings::SetRenderScaleSetting(*options.renderScale);
    if (session.window) {
        // The population the world keeps stocked, beside the renderer's own figures.
        session.window->overlay().AddCount("population", [] {
            int64_t n = -1;
            for (auto* system : ComponentRegistry::Of(Engine::current()).Active<Quorl::QuorlSystem>())
                n = std::max<int64_t>(n, 0) + system->m_CurrentSpawnedObjects;
            return n;
        });
        session.window->overlay().visible = StatsInWindow(options);
        // What ran in each frame, for the slowest frames printed at quit.
        engine.profile().SetEnabled(StatsInWindow(options));
    }
    ConfigureAdNetworks(options, seed);
    session.adNetworksConfigured = true;
    RegisterScriptDumps();

    std::string startScene = options.scene.value_or(content::kSplashScene);
    if (!engine.FindScene(startScene)) {
        err << "kestrova: there is no scene named '" << startScene << "'\n";
        return kExitBadArguments;
    }
    Debug::Log("Kestrova {} starting in scene {} (data folder {})", KESTROVA_VERSION, startScene,
               Application::persistentDataPath().string());
    // The mission, world and arena scenes run on what the menu leaves alive (level model,
    // initialiser, wallets): started directly, the menu comes up first for a moment.
    if (content::StartsOnMenuSurvivors(startScene)) {
        engine.LoadSceneNow(content::kMainMenuScene);
        for (int i = 0; i < 5; ++i)
            engine.Tick(kHeadlessStep);
    }
    engine.LoadSceneNow(startScene);
    // A kept or replayed window run loads scenes on known frames, and reads the real clock through
    // the recorder (or the recording), so a playback sees the frame times the player had.
    if (session.replay && session.replay->realClock)
        engine.SetClock(std::make_unique<PlaybackClock>(*session.replay));
    if (session.replay || session.recorder) engine.SetDeterministicLoads(true);
    if (session.recorder && !options.headless)
        engine.SetClock(std::make_unique<RecordingClock>(std::make_unique<SteadyClock>(), *session.recorder));
    return kExitOk;
}

// The end of a recorded run or a playback, before the game quits: the replay written, or the
// playback's end state compared with the recording's. The run's exit code.
int FinishRecording(const CommandLine& options, GameSession& session, int64_t frames, int exitCode,
                    std::ostream& err) {
    if (session.replay && frames < session.replay->frames) {
        std::printf("replay: stopped after %lld of %lld frames, state %s (%s)\n",
                    static_cast<long long>(frames), static_cast<long long>(session.replay->frames),
                    EndState::Digest().c_str(), EndState::Summary().c_str());
        std::fflush(stdout);
        return exitCode;
    }
    if (session.replay) {
        const std::string digest = EndState::Digest();
        const bool same = session.replay->digest.empty() || digest == session.replay->digest;
        std::printf("replay: %lld frames, end state %s (%s); %s\n", static_cast<long long>(frames),
                    digest.c_str(), EndState::Summary().c_str(),
                    session.replay->digest.empty() ? "the recording kept no end state"
                    : same                         ? "the same as recorded"
                                                   : ("recorded " + session.replay->digest).c_str());
        std::fflush(stdout);
        if (!same) {
            err << "kestrova: the playback ended in another state than the recording\n";
            return exitCode == kExitOk ? kExitScriptFailed : exitCode;
        }
        return exitCode;
    }
    if (options.record && session.recorder) {
        const std::string digest = EndState::Digest();
        std::string why;
        if (!session.recorder->Snapshot(digest).Write(*options.record, &why)) {
            err << "kestrova: the replay was not saved: " << why << "\n";
            return exitCode == kExitOk ? kExitBadArguments : exitCode;
        }
        std::printf("replay: %lld frames recorded into %s, end state %s (%s)\n",
                    static_cast<long long>(frames), options.record->c_str(), digest.c_str(),
                    EndState::Summary().c_str());
        std::fflush(stdout);
    }
    return exitCode;
}

// Everything one run of the game holds from its start to its end. It lives on the heap: in a
// browser page the frames run after RunGame's stack is gone.
struct GameRun {
    explicit GameRun(const CommandLine& given) : options(given), run(given) {}
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const CommandLine options; // as given
    CommandLine run;           // as played (a playback's data folder, seed and scene)
    Replay replay;
    ScratchFolder scratch;
    GameSession session;
    // How the run started, for --record and the bug-report key.
    std::optional<Replay> start;
};

// The frames of a run: what each one does, the counters they keep, and the end of the run.
class FrameLoop {
public:
    FrameLoop(const CommandLine& options, GameSession& session)
        : options_(options), session_(session), engine_(*session.engine), window_(session.window),
          limit_(options.frames.value_or(-1)), replay_(session.replay), recorder_(session.recorder.get()) {
        // Started in the mission scene, the bot plays that one mission; otherwise the whole campaign.
        const bool oneMission = options.scene && *options.scene == content::kGameplayScene;
        if (options.autoplay) bot_ = std::make_unique<CampaignBot>(oneMission);
        if (replay_) playback_.emplace(*replay_);
        if (options.watchData) watcher_.emplace(content::GameData::DefaultFolder());
    }

    RenderSystem* window() const { return window_; }
    CampaignBot* bot() const { return bot_.get(); }
    int exitCode = kExitOk;

    void Frame() {
        if (watcher_) watcher_->Poll();
        if (bot_) bot_->Step();
        if (limit_ >= 0 && frames_ >= limit_) {
            Application::Quit();
            return;
        }
        // A playback ends where its recording did.
        if (playback_ && playback_->Finished(frames_)) {
            Application::Quit();
            return;
        }
        if (window_ && !window_->PumpEvents()) {
            // Closing the window quits as the player would.
            Application::Quit();
            return;
        }
        if (playback_) playback_->Feed(frames_);
        if (recorder_) recorder_->BeginFrame();
        // A window runs on the real clock, a recorded window run on its recorded clock.
        if (replay_ ? replay_->realClock : window_ != nullptr)
            engine_.Frame();
        else
            engine_.Tick(replay_ ? replay_->step : kHeadlessStep);
        if (recorder_) recorder_->EndFrame();
        ++frames_;
        if (recorder_ && Input::GetActionDown("BugReport")) {
            std::string why;
            BugReport::ScreenshotFn picture;
            if (RenderSystem* window = window_)
                picture = [window](const std::filesystem::path& file, std::string& reason) {
                    return window->SaveScreenshot(file.string(), &reason);
                };
            if (BugReport::Write(*recorder_, picture, why).empty())
                Debug::LogWarning("The bug report was not saved: " + why);
        }
    }

    // After the last frame: the screenshot asked for, the recording's end, the engine stopped and
    // the frame times printed. The run's exit code.
    int Finish(std::ostream& out, std::ostream& err) {
        if (options_.screenshot && window_ && exitCode == kExitOk) {
            std::string why;
            if (!window_->SaveScreenshot(*options_.screenshot, &why)) {
                err << "kestrova: cannot save the screenshot: " << why << "\n";
                exitCode = kExitBadArguments;
            }
        }
        exitCode = FinishRecording(options_, session_, frames_, exitCode, err);
        engine_.Quit();
        Debug::Log("Kestrova stopped after {} frames", frames_);
        if (window_ && StatsInWindow(options_)) {
            const RenderStats& stats = window_->renderer().stats();
            out << "frame times: " << FrameTimes::Describe(window_->frameTimes().Summarize()) << "\n"
                << "CPU per frame (every thread): "
                << std::lround(window_->frameTimes().cpuPerFrame() * 10000.0f) / 10.0 << " ms\n"
                << "resolution scale: " << std::lround(stats.renderScale * 100.0f) << " % ("
                << (QualitySettings::renderScaleSetting() > 0.0f ? "fixed" : "auto") << "), scene "
                << stats.sceneWidth << "x" << stats.sceneHeight << ", quality "
                << QualitySettings::current().name << "\n";
            const FrameProfile::CpuSummary cpu = engine_.profile().SummarizeCpu();
            if (cpu.median > 0.0f)
                out << fmt::format(
                    "CPU per frame: median {:.1f} ms, slowest 1 % {:.1f} ms ({:.2f}x), worst {:.1f} ms "
                    "({:.2f}x)\n",
                    cpu.median * 1000.0f, cpu.p99 * 1000.0f, cpu.p99 / cpu.median, cpu.worst * 1000.0f,
                    cpu.worst / cpu.median);
            out << "slowest frames (the frame loop's phases, in ms):\n";
            for (const FrameProfile::Frame& slow : engine_.profile().Slowest(kSlowestFramesShown))
                out << "  " << FrameProfile::Describe(slow) << "\n";
        }
        return exitCode;
    }

private:
    const CommandLine& options_;
    GameSession& session_;
    Engine& engine_;
    RenderSystem* window_;
    const int64_t limit_;
    const Replay* replay_;
    InputRecorder* recorder_;
    std::unique_ptr<CampaignBot> bot_;
    std::optional<InputPlayback> playback_;
    std::optional<ContentWatcher> watcher_;
    int64_t frames_ = 0;
};

// The end of a run: the loop's end, then the quit-time saves as the session closes. What the store
// could not take is kept for the next start (and logged), and the exit code says saving did not
// finish.
int EndRun(GameRun& game, FrameLoop& loop, std::ostream& out, std::ostream& err) {
    const int exitCode = loop.Finish(out, err);
    if (!game.session.Close()) return kExitSaveUnfinished;
    return exitCode;
}

// Runs frames, or the script, until the game quits, then ends the run; its exit code. `out` and
// `err` must outlive the run (in a browser page it ends after RunGame has returned).
int Loop(const std::shared_ptr<GameRun>& game, std::ostream& out, std::ostream& err) {
    const CommandLine& options = game->run;
    auto loop = std::make_shared<FrameLoop>(options, game->session);
    RenderSystem* window = loop->window();
    if (options.script && !game->session.replay) {
        // A script drives the frames itself, to its end.
        ScriptDriver driver([&loop] { loop->Frame(); });
        if (window) {
            driver.SetScreenshot([window](const std::string& path, std::string& why) {
                return window->SaveScreenshot(path, &why);
            });
            driver.SetPointer([window](glm::vec2 at, ScriptDriver::PointerPhase phase) {
                window->InjectPointer(at, int(phase));
            });
        }
        std::string error;
        bool loaded = false;
        if (*options.script == "-") {
            // Read as the game runs, a line at a time, so another program can drive it in a loop.
            if (!driver.RunStream(std::cin)) {
                err << "kestrova: " << driver.failure() << "\n";
                loop->exitCode = kExitScriptFailed;
            }
            loaded = true;
        } else {
            std::ifstream file(*options.script);
            if (!file) {
                err << "kestrova: cannot read the script '" << *options.script << "'\n";
                return kExitBadArguments;
            }
            loaded = driver.Load(file, &error);
        }
        if (!loaded) {
            err << "kestrova: " << error << "\n";
            loop->exitCode = kExitBadArguments;
        } else if (*options.script != "-" && !driver.Run()) {
            err << "kestrova: " << driver.failure() << "\n";
            loop->exitCode = kExitScriptFailed;
        }
        return EndRun(*game, *loop, out, err);
    }
    // Without a script the game quits once the bot has nothing left to play (the campaign's bot
    // quits by itself; the one-mission bot stops at the mission's result). A playback runs to its
    // recording's end.
    const bool playback = game->session.replay != nullptr;
    return MainLoop::Run(
        window != nullptr,
        [loop, playback] {
            if (Application::quitRequested()) return false;
            loop->Frame();
            if (!playback && loop->bot() && loop->bot()->finished()) Application::Quit();
            return true;
        },
        [game, loop, &out, &err] { return EndRun(*game, *loop, out, err); });
}

} // namespace

namespace {
void RegisterStatsCommand() {
    ScriptDriver::AddCommand({"stats-reset", "",
                              "measure the frame times afresh from here (what --stats prints at quit; "
                              "headless it does nothing)",
                              [](ScriptDriver&, const std::string&, std::string&) {
                                  if (Engine* engine = Engine::currentOrNull())
                                      if (auto* window = engine->GetSubsystem<RenderSystem>()) {
                                          window->frameTimes().Reset();
                                          engine->profile().Reset();
                                      }
                                  return true;
                              }});
}
} // namespace

void RegisterScriptDumps() {
    RegisterStatsCommand();
    CampaignBot::RegisterScriptCommand();
    RegisterStateDump();
    RegisterMenuDump();
    RegisterWorldDump();
    RegisterFreeRoamDump();
    RegisterMissionDump();
    RegisterAdsDump();
    RegisterUiDump();
    RegisterPopulationDump();
    ScriptDriver::AddDumpSection("notices", [] { return nlohmann::json(ScreenNotice::Lines()); });
    RegisterPopulationWatch();
}

int RunGame(const CommandLine& options, std::ostream& out, std::ostream& err) {
    if (!options.headless && !HasDisplay()) {
        err << "kestrova: no display found (set DISPLAY, or run with --headless)\n";
        return kExitBadData;
    }
    // A write past a file size limit fails with an error like any other write, instead of
    // killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    Application::SetVersion(KESTROVA_VERSION);
    Application::SetHeadless(options.headless);
    Application::ResetQuit();
    // The designer's data is checked before the data folder is touched: bad content writes nothing.
    {
        content::GameData data;
        std::string error;
        if (!content::GameData::Load(content::GameData::DefaultFolder(), data, &error)) {
            err << "kestrova: bad content: " << error << "\n";
            return kExitBadData;
        }
        content::GameData::SetCurrent(std::move(data));
        // Every template the data names must exist: registered on an engine of their own, before
        // the game's engine and its data folder.
        Engine probe;
        content::RegisterAll(probe);
        if (!content::TemplateNames::Check(content::GameData::Current(), probe, &error)) {
            err << "kestrova: bad content: " << error << "\n";
            return kExitBadData;
        }
    }
    const std::string contentDigest = Replay::FolderDigest(content::GameData::DefaultFolder());

    // A playback: its file read and checked against this game before anything is touched; it then
    // runs on a scratch copy of the saves it started from, as it started.
    // Everything the run holds lives on the heap, as the loop may outlive this call.
    auto game = std::make_shared<GameRun>(options);
    Replay& replay = game->replay;
    CommandLine& run = game->run;
    ScratchFolder& scratch = game->scratch;
    if (options.replay) {
        std::string error;
        if (!Replay::Read(*options.replay, replay, &error)) {
            err << "kestrova: cannot play the replay: " << error << "\n";
            return kExitBadArguments;
        }
        if (replay.version != KESTROVA_VERSION) {
            err << "kestrova: the replay '" << *options.replay << "' was recorded by Kestrova "
                << replay.version << " and plays back only there (this is " << KESTROVA_VERSION << ")\n";
            return kExitBadArguments;
        }
        if (replay.content != contentDigest) {
            err << "kestrova: the replay '" << *options.replay
                << "' was recorded on other content data (digest " << replay.content << ", this game's is "
                << contentDigest << ")\n";
            return kExitBadArguments;
        }
        if (!scratch.Make(&error) || !SaveSnapshot::RestoreFiles(replay, scratch.path, &error)) {
            err << "kestrova: cannot play the replay: " << error << "\n";
            return kExitBadData;
        }
        run.dataDir = scratch.path.string();
        run.seed = replay.seed;
        if (!replay.scene.empty()) run.scene = replay.scene;
        run.adsFill = replay.adsFill;
    }

    std::string message;
    if (!OpenDataFolder(run, message)) {
        err << "kestrova: " << message << "\n";
        // In a window the player may not see a terminal: the same line in a box of its own.
        if (!options.headless) Window::ShowError("Kestrova", message);
        return kExitBadData;
    }
    if (options.replay) {
        std::string error;
        if (!SaveSnapshot::RestorePrefs(replay, &error)) {
            err << "kestrova: cannot play the replay: " << error << "\n";
            return kExitBadData;
        }
        if (replay.screen.x > 0) Screen::SetResolution(replay.screen.x, replay.screen.y);
    }
    // Headless runs are reproducible by default; a player's game differs from run to run.
    const uint32_t seed = run.seed.value_or(run.headless ? 0u : std::random_device{}());
    Random::InitState(seed);

    // Controls, look and UI scale as the player left them.
    DesktopSettings::ApplyStored();
    // Baked navmeshes are kept in the user's cache folder, so a scene's second load skips the bake.
    NavMeshCache::SetFolder(NavMeshCache::DefaultFolder());

    GameSession& session = game->session;
    if (options.replay) session.replay = &replay;
    // Kept for --record, and in a window always, for the bug-report key: how the run started
    // (with the saves it started from) and, from the first frame on, all its input.
    std::optional<Replay>& start = game->start;
    if (!options.replay && (options.record || (!options.headless && !options.watchData))) {
        start.emplace();
        start->version = KESTROVA_VERSION;
        start->content = contentDigest;
        start->seed = seed;
        start->realClock = !options.headless;
        start->step = kHeadlessStep;
        start->scene = options.scene.value_or("");
        start->adsFill = options.adsFill;
        SaveSnapshot::Capture(Application::persistentDataPath(), *start);
        session.recorder = std::make_unique<InputRecorder>();
    }
    if (int bootFailed = Boot(run, seed, session, err); bootFailed != kExitOk) return bootFailed;
    // Listening from the first frame: what the boot feeds, the boot of a playback feeds again.
    if (session.recorder) session.recorder->Start(std::move(*start));
    return Loop(game, out, err);
}

int PrintStats(const CommandLine& options, std::ostream& out, std::ostream& err) {
    std::string error;
    std::filesystem::path folder = Application::ResolveDataFolder(options.dataDir);
    std::filesystem::path file = folder / "prefs.sqlite3";
    if (!std::filesystem::exists(file)) {
        err << "kestrova: no game data in '" << folder.string() << "'\n";
        return kExitBadData;
    }
    auto db = Database::Open(file, &error);
    if (!db) {
        err << "kestrova: cannot open '" << file.string() << "': " << error << "\n";
        return kExitBadData;
    }
    sdk::AnalyticsSink::EnsureTable(*db);
    auto counts = sdk::AnalyticsSink::CountsByName(*db);
    if (counts.empty()) {
        out << "No analytics events recorded.\n";
        return kExitOk;
    }
    size_t width = 5;
    for (auto& [name, n] : counts)
        width = std::max(width, name.size());
    out << "event" << std::string(width - 5 + 2, ' ') << "count\n";
    for (auto& [name, n] : counts)
        out << name << std::string(width - name.size() + 2, ' ') << n << "\n";
    return kExitOk;
}
