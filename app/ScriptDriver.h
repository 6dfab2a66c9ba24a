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
    // Reads and runs one command at a time from `in` while the game runs, until the input ends or
    // the game quits: another program can read a dump, then say what to press. False as Run().
    bool RunStream(std::istream& in);
    const std::string& failure() const { return failure_; }
    bool quitRequested() const { return quit_; }
    // Runs one frame, for commands that play for a while.
    void RunFrame() { frame_(); }

    // One script command: its name, its arguments and one line of help (both for --help), and
    // what it does with the rest of the line; false with the reason on failure.
    struct CommandInfo {
        using Run = std::function<bool(ScriptDriver& driver, const std::string& rest, std::string& why)>;
        std::string name;
        std::string arguments;
        std::string help;
        Run run;
    };
    // The built-in commands, then those the game added, in the order --help lists them.
    static const std::vector<CommandInfo>& Commands();
    // Adds a command (a name already there is replaced).
    static void AddCommand(CommandInfo command);
    // A command of the game's own that needs nothing of the driver.
    using Command = std::function<bool(const std::string& rest, std::string& why)>;
    static void AddCommand(const std::string& verb, const std::string& arguments, const std::string& help,
                           Command command);
    // The commands with their arguments and help, one per line, wrapped at `width` columns.
    static std::string CommandHelp(size_t width = 100);

    // Runs frames until `done` holds, at most `seconds` of game time; false with the reason when it
    // did not come in time (true when the game quit meanwhile). For game commands that wait.
    bool RunUntil(const std::function<bool()>& done, double seconds, std::string& why);

    static void AddDumpSection(const std::string& key, DumpSection section);
    static void RemoveDumpSection(const std::string& key);
    // The state dump as written by the `dump` command.
    static nlohmann::json Dump();

private:
    static std::vector<CommandInfo> BuiltinCommands();
    // The built-in commands, as the table runs them.
    bool Frames(const std::string& rest, std::string& why);
    bool Seconds(const std::string& rest, std::string& why);
    bool PressOrRelease(const std::string& rest, std::string& why, bool release);
    bool Hold(const std::string& rest, std::string& why);
    bool Down(const std::string& rest, std::string& why);
    bool Click(const std::string& rest, std::string& why);
    bool Tap(const std::string& rest, std::string& why);
    bool Mouse(const std::string& rest, std::string& why);
    bool Type(const std::string& rest, std::string& why);
    bool Screenshot(const std::string& rest, std::string& why);
    bool WaitScene(const std::string& rest, std::string& why);
    bool Pref(const std::string& rest, std::string& why);
    bool ExpectPref(const std::string& rest, std::string& why);
    bool ExpectText(const std::string& rest, std::string& why, bool contains);
    bool ExpectLog(const std::string& rest, std::string& why);
    bool DumpTo(const std::string& rest, std::string& why);
    bool Quit(const std::string& rest, std::string& why);
    bool Execute(const std::string& line, std::string& why);
    // Runs one line (comments and blank lines do nothing); false with failure_ set.
    bool RunLine(size_t number, const std::string& text);
    bool RunSeconds(double seconds, std::string& why);

    FrameFn frame_;
    ScreenshotFn screenshot_;
    PointerFn pointer_;
    std::vector<std::string> lines_;
    std::string failure_;
    bool quit_ = false;
    static std::map<std::string, DumpSection>& sections();
    static std::vector<CommandInfo>& table();
};
