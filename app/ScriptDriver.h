// ScriptDriver: plays the game from a list of commands (frames, keys, clicks, checks, dumps), for
// tests and QA. Commands run between frames; a failing command stops the script.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

class ScriptDriver {
public:
    // Runs one frame of the game; the driver calls it whenever a command needs time to pass.
    using FrameFn = std::function<void()>;
    // Adds a section of game state to every dump.
    using DumpSection = std::function<nlohmann::json()>;

    // Saves the last frame as a PNG; false with the reason.
    using ScreenshotFn = std::function<bool(const std::string& path, std::string& why)>;
    enum class PointerPhase { Move, Down, Up };
    // Moves, presses or releases the primary pointer at a screen position (pixels, origin bottom left).
    using PointerFn = std::function<void(glm::vec2 screenPosition, PointerPhase phase)>;

    explicit ScriptDriver(FrameFn frame);

    // The window's hooks. Without a screenshot hook `screenshot` fails; without a pointer hook
    // `tap` feeds Input directly.
    void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }
    void SetPointer(PointerFn fn) { pointer_ = std::move(fn); }

    bool Load(std::istream& in, std::string* error);
    void LoadLines(std::vector<std::string> lines) { lines_ = std::move(lines); }

    // Runs every command; false when one failed (its line and reason are in failure()).
    bool Run();
    const std::string& failure() const { return failure_; }
    bool quitRequested() const { return quit_; }

    // A command of the game's own: gets the rest of the line; false with the reason on failure.
    using Command = std::function<bool(const std::string& rest, std::string& why)>;
    static void AddCommand(const std::string& verb, Command command);

    static void AddDumpSection(const std::string& key, DumpSection section);
    static void RemoveDumpSection(const std::string& key);
    // The state dump as written by the `dump` command.
    static nlohmann::json Dump();

private:
    bool Execute(const std::string& line, std::string& why);
    bool RunSeconds(double seconds, std::string& why);

    FrameFn frame_;
    ScreenshotFn screenshot_;
    PointerFn pointer_;
    std::vector<std::string> lines_;
    std::string failure_;
    bool quit_ = false;
    static std::map<std::string, DumpSection>& sections();
    static std::map<std::string, Command>& commands();
};
