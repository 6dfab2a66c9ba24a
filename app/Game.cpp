#include "app/Game.h"

#include "app/ScriptDriver.h"
#include "app/Version.h"
#include "content/Content.h"
#include "engine/platform/Application.h"
#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "sdk/AnalyticsSink.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

using namespace engine;

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;

// Data folder, log file and preference store; the message says what went wrong.
bool OpenDataFolder(const CommandLine& options, std::string& message) {
    std::string error;
    std::filesystem::path folder = Application::ResolveDataFolder(options.dataDir);
    if (!Application::SetDataFolder(folder, &error)) {
        message = "cannot use the data folder '" + folder.string() + "': " + error;
        return false;
    }
    Debug::OpenLogFile(Application::persistentDataPath(), &error);
    if (!PlayerPrefs::Open(Application::persistentDataPath(), &error)) {
        message = "cannot open the preference store in '" + Application::persistentDataPath().string() +
                  "': " + error;
        return false;
    }
    return true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

} // namespace

int RunGame(const CommandLine& options, std::ostream& out, std::ostream& err) {
    (void)out;
    if (!options.headless && !HasDisplay()) {
        err << "kestrova: no display found (set DISPLAY, or run with --headless)\n";
        return kExitBadData;
    }
    Application::SetVersion(KESTROVA_VERSION);
    Application::SetHeadless(true); // the window lands with the renderer; until then every run is headless
    Application::ResetQuit();
    std::string message;
    if (!OpenDataFolder(options, message)) {
        err << "kestrova: " << message << "\n";
        return kExitBadData;
    }
    Random::InitState(options.seed.value_or(0));

    int exitCode = kExitOk;
    {
        auto engine = std::make_unique<Engine>();
        engine->SetClock(std::make_unique<ManualClock>(kHeadlessStep));
        content::RegisterAll(*engine);

        std::string startScene = options.scene.value_or(content::kSplashScene);
        if (!engine->FindScene(startScene)) {
            err << "kestrova: there is no scene named '" << startScene << "'\n";
            engine.reset();
            PlayerPrefs::Close();
            return kExitBadArguments;
        }
        Debug::Log("Kestrova {} starting in scene {} (data folder {})", KESTROVA_VERSION, startScene,
                   Application::persistentDataPath().string());
        engine->LoadSceneNow(startScene);

        int64_t frames = 0;
        const int64_t limit = options.frames.value_or(-1);
        auto frame = [&] {
            if (limit >= 0 && frames >= limit) {
                Application::Quit();
                return;
            }
            engine->Tick(kHeadlessStep);
            ++frames;
        };

        if (options.script) {
            ScriptDriver driver(frame);
            std::string error;
            bool loaded = false;
            if (*options.script == "-") {
                loaded = driver.Load(std::cin, &error);
            } else {
                std::ifstream file(*options.script);
                if (!file) {
                    err << "kestrova: cannot read the script '" << *options.script << "'\n";
                    engine.reset();
                    PlayerPrefs::Close();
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
            while (!Application::quitRequested())
                frame();
        }
        engine->Quit();
        Debug::Log("Kestrova stopped after {} frames", frames);
    }
    PlayerPrefs::Close();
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
