#include "app/Game.h"

#include <algorithm>

#include "app/AdsDump.h"
#include "app/CampaignBot.h"
#include "app/FreeRoamDump.h"
#include "app/MenuDump.h"
#include "app/MissionDump.h"
#include "app/PopulationDump.h"
#include "app/PopulationWatch.h"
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
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "sdk/AnalyticsSink.h"
#include "sdk/ads/FallbackAdNetwork.h"
#include "sdk/ads/PrimaryAdNetwork.h"
#include "state/CharactersData.h"
#include "state/GameSaveFiles.h"
#include "state/GlobalValue.h"
#include "state/PlayerData.h"
#include "ui/DesktopSettings.h"
#include "world/QuorlSystem.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

using namespace engine;

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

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
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// One run of the game: its engine (and window), torn down the same way however the run ends —
// the ad networks' threads stop, the engine unloads its scenes, then the preference store closes.
struct GameSession {
    std::unique_ptr<Engine> engine;
    RenderSystem* window = nullptr;
    bool adNetworksConfigured = false;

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
        windowOptions.fullscreen = options.fullscreen;
        std::string why;
        std::unique_ptr<RenderSystem> created = RenderSystem::Create(windowOptions, &why);
        if (!created) {
            err << "kestrova: " << why << "\n";
            return kExitBadData;
        }
        created->SetScreenshotFolder(Application::persistentDataPath());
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
    return kExitOk;
}

// Runs frames, or the script, until the game quits; the run's exit code.
int Loop(const CommandLine& options, GameSession& session, std::ostream& out, std::ostream& err) {
    Engine& engine = *session.engine;
    RenderSystem* window = session.window;
    // Started in the mission scene, the bot plays that one mission; otherwise the whole campaign.
    const bool oneMission = options.scene && *options.scene == content::kGameplayScene;
    std::unique_ptr<CampaignBot> bot = options.autoplay ? std::make_unique<CampaignBot>(oneMission) : nullptr;
    int exitCode = kExitOk;
    int64_t frames = 0;
    const int64_t limit = options.frames.value_or(-1);
    auto frame = [&] {
        if (bot) bot->Step();
        if (limit >= 0 && frames >= limit) {
            Application::Quit();
            return;
        }
        if (window) {
            // Closing the window quits as the player would.
            if (!window->PumpEvents()) {
                Application::Quit();
                return;
            }
            engine.Frame();
        } else {
            engine.Tick(kHeadlessStep);
        }
        ++frames;
    };

    if (options.script) {
        ScriptDriver driver(frame);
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
            loaded = driver.Load(std::cin, &error);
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
            exitCode = kExitBadArguments;
        } else if (!driver.Run()) {
            err << "kestrova: " << driver.failure() << "\n";
            exitCode = kExitScriptFailed;
        }
    } else {
        // Without a script the game quits once the bot has nothing left to play (the campaign's
        // bot quits by itself; the one-mission bot stops at the mission's result).
        while (!Application::quitRequested()) {
            frame();
            if (bot && bot->finished()) Application::Quit();
        }
    }
    if (options.screenshot && window && exitCode == kExitOk) {
        std::string why;
        if (!window->SaveScreenshot(*options.screenshot, &why)) {
            err << "kestrova: cannot save the screenshot: " << why << "\n";
            exitCode = kExitBadArguments;
        }
    }
    engine.Quit();
    Debug::Log("Kestrova stopped after {} frames", frames);
    if (window && StatsInWindow(options)) {
        const RenderStats& stats = window->renderer().stats();
        out << "frame times: " << FrameTimes::Describe(window->frameTimes().Summarize()) << "\n"
            << "CPU per frame (every thread): "
            << std::lround(window->frameTimes().cpuPerFrame() * 10000.0f) / 10.0 << " ms\n"
            << "resolution scale: " << std::lround(stats.renderScale * 100.0f) << " % ("
            << (QualitySettings::renderScaleSetting() > 0.0f ? "fixed" : "auto") << "), scene "
            << stats.sceneWidth << "x" << stats.sceneHeight << ", quality " << QualitySettings::current().name
            << "\n";
    }
    return exitCode;
}

} // namespace

namespace {
void RegisterStatsCommand() {
    ScriptDriver::AddCommand({"stats-reset", "",
                              "measure the frame times afresh from here (what --stats prints at quit; "
                              "headless it does nothing)",
                              [](ScriptDriver&, const std::string&, std::string&) {
                                  if (Engine* engine = Engine::currentOrNull())
                                      if (auto* window = engine->GetSubsystem<RenderSystem>())
                                          window->frameTimes().Reset();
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
    std::string message;
    if (!OpenDataFolder(options, message)) {
        err << "kestrova: " << message << "\n";
        // In a window the player may not see a terminal: the same line in a box of its own.
        if (!options.headless) Window::ShowError("Kestrova", message);
        return kExitBadData;
    }
    // Headless runs are reproducible by default; a player's game differs from run to run.
    const uint32_t seed = options.seed.value_or(options.headless ? 0u : std::random_device{}());
    Random::InitState(seed);

    // Controls, look and UI scale as the player left them.
    DesktopSettings::ApplyStored();
    // Baked navmeshes are kept in the user's cache folder, so a scene's second load skips the bake.
    NavMeshCache::SetFolder(NavMeshCache::DefaultFolder());

    GameSession session;
    if (int bootFailed = Boot(options, seed, session, err); bootFailed != kExitOk) return bootFailed;
    const int exitCode = Loop(options, session, out, err);
    // The quit-time saves are made as the session ends; what the store could not take is kept for
    // the next start (and logged), and the exit code says saving did not finish.
    if (!session.Close()) return kExitSaveUnfinished;
    return exitCode;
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
