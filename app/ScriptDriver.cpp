/*
 * Runs a script line by line against the live game. RunLine trims a line, skips blanks and
 * comments, and passes the rest to Execute, which finds the verb in a shared command table and
 * calls its handler. Handlers move the game on through the frame function given to the
 * constructor, so game time passes only while one of them is waiting. A handler that returns false
 * ends the script, with its reason stored in the failure text, whereas a quit ends it as a
 * success. The command table and the dump sections are static, so they are shared by all drivers
 * and can be extended from outside.
 */
#include "app/ScriptDriver.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
using nlohmann::json;

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    // Text made up of blanks alone gives an empty string. Stripping '\r' lets scripts with Windows
    // line ends work, since getline cuts at '\n'.
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits "verb rest of line" into the verb and the rest.
std::pair<std::string, std::string> SplitVerb(const std::string& line) {
    // Expects a trimmed line, as a leading blank would give an empty verb. "click   Canvas/A"
    // becomes "click" and "Canvas/A".
    size_t space = line.find_first_of(" \t");
    if (space == std::string::npos) return {line, ""};
    return {line.substr(0, space), Trim(line.substr(space + 1))};
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" is refused by the end check. It
    // also accepts "inf" and "nan", which isfinite turns away.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseInt(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Empty text, "12x", "+5" and values beyond 64 bits are refused.
    return ec == std::errc() && end == text.data() + text.size();
}

// Key names may contain spaces ("left shift"); a trailing number is the duration for `hold`.
bool SplitKeyAndSeconds(const std::string& rest, std::string& key, double& seconds) {
    // Cutting at the last blank turns "left shift 1.5" into the key "left shift" and 1.5 seconds.
    size_t space = rest.find_last_of(" \t");
    if (space == std::string::npos) return false;
    key = Trim(rest.substr(0, space));
    return ParseDouble(Trim(rest.substr(space + 1)), seconds);
}

json Vec(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

// Recurses through the child transforms, so one call on a root describes its whole tree. The keys
// `text`, `interactable`, `value` and `children` are present only where they apply, so a reader of
// the dump must allow for their absence.
json DumpObject(GameObject& go) {
    json o;
    o["name"] = go.name;
    o["tag"] = go.tag();
    o["layer"] = go.layer();
    o["active"] = go.activeSelf();
    o["activeInHierarchy"] = go.activeInHierarchy();
    o["position"] = Vec(go.transform()->position());
    json components = json::array();
    for (auto& c : go.components())
        components.push_back(c->GetTypeName());
    o["components"] = components;
    if (auto* text = go.GetComponent<Text>()) o["text"] = text->text;
    if (auto* button = go.GetComponent<Button>()) o["interactable"] = button->interactable;
    if (auto* slider = go.GetComponent<Slider>()) o["value"] = slider->value();
    json children = json::array();
    for (int i = 0; i < go.transform()->childCount(); ++i)
        children.push_back(DumpObject(*go.transform()->GetChild(i)->gameObject()));
    if (!children.empty()) o["children"] = children;
    return o;
}

// Sets `why` on failure, so callers can simply return false.
GameObject* ObjectAt(const std::string& path, std::string& why) {
    GameObject* go = FindByPath(path, true);
    if (!go) why = "no object at '" + path + "'";
    return go;
}

} // namespace

std::map<std::string, ScriptDriver::DumpSection>& ScriptDriver::sections() {
    // Built on first use, so sections can be registered during static initialisation whatever
    // order the source files start in.
    static std::map<std::string, DumpSection> s;
    return s;
}

void ScriptDriver::AddDumpSection(const std::string& key, DumpSection section) {
    // A second section under the same key replaces the first. Whatever the function captures must
    // stay alive until RemoveDumpSection is called.
    sections()[key] = std::move(section);
}

void ScriptDriver::RemoveDumpSection(const std::string& key) {
    sections().erase(key);
}

ScriptDriver::ScriptDriver(FrameFn frame) : frame_(std::move(frame)) {}

bool ScriptDriver::Load(std::istream& in, std::string* error) {
    lines_.clear();
    std::string line;
    // Blank and comment lines are stored too, so that the line numbers in failures match the
    // script.
    while (std::getline(in, line))
        lines_.push_back(line);
    // Reaching the end sets eof and fail, which is normal; bad means that reading itself broke.
    if (in.bad()) {
        if (error) *error = "cannot read the script";
        return false;
    }
    return true;
}

bool ScriptDriver::RunLine(size_t number, const std::string& text) {
    std::string line = Trim(text);
    if (line.empty() || line[0] == '#') return true;
    std::string why;
    if (!Execute(line, why)) {
        failure_ = "script line " + std::to_string(number) + ": " + line + ": " + why;
        return false;
    }
    // The game can ask to quit by itself, for instance after a click, so this is checked after
    // each command and not just after `quit`.
    if (Application::quitRequested()) quit_ = true;
    return true;
}

bool ScriptDriver::Run() {
    // Makes the first expect-log look only at lines logged since the script began.
    Debug::Mark();
    for (size_t i = 0; i < lines_.size() && !quit_; ++i)
        if (!RunLine(i + 1, lines_[i])) return false;
    return true;
}

bool ScriptDriver::RunStream(std::istream& in) {
    Debug::Mark();
    std::string line;
    // Each line runs as soon as it is read, so a program can feed commands through a pipe while
    // the game runs. quit_ is tested before getline, because otherwise a finished script would
    // block waiting for one more line.
    for (size_t number = 1; !quit_ && std::getline(in, line); ++number)
        if (!RunLine(number, line)) return false;
    return true;
}

bool ScriptDriver::RunSeconds(double seconds, std::string& why) {
    // Bounded: a time scale of 0 would otherwise never let game time pass.
    const double start = Time::time();
    // Allows 1000 times the frames needed at 60 a second, plus 600: 2 seconds give 120 * 1000 +
    // 600 = 120600 frames.
    const int64_t limit = int64_t(std::ceil(seconds * 60.0)) * 1000 + 600;
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // an extra frame.
    for (int64_t n = 0; Time::time() - start < seconds - 1e-6; ++n) {
        if (n >= limit) {
            why = "game time did not advance (is the time scale 0?)";
            return false;
        }
        frame_();
        // Quitting counts as success here; RunLine then sees the request and ends the script.
        if (Application::quitRequested()) return true;
    }
    return true;
}

bool ScriptDriver::RunUntil(const std::function<bool()>& done, double seconds, std::string& why) {
    const double start = Time::time();
    // Bounded by frames too, as RunSeconds is: a time scale of 0 stops game time.
    const int64_t limit = int64_t(std::ceil(seconds * 60.0)) * 1000 + 600;
    // The condition is tested before the first frame, so one that already holds costs no game
    // time. It is also tested before the deadline, so one that comes true in the last frame still
    // passes.
    for (int64_t n = 0; !done(); ++n) {
        // Quitting ends the script as it does during `seconds`.
        if (Application::quitRequested()) return true;
        if (Time::time() - start >= seconds - 1e-6 || n >= limit) {
            std::ostringstream text;
            text << "not within " << seconds << " seconds";
            why = text.str();
            return false;
        }
        frame_();
    }
    return true;
}

// ---------------------------------------------------------------- the command table

std::vector<ScriptDriver::CommandInfo> ScriptDriver::BuiltinCommands() {
    using Run = CommandInfo::Run;
    // Wraps a member function in the common handler signature. `fn` is captured by value, because
    // the handler outlives this call.
    auto member = [](bool (ScriptDriver::*fn)(const std::string&, std::string&)) -> Run {
        return
            [fn](ScriptDriver& d, const std::string& rest, std::string& why) { return (d.*fn)(rest, why); };
    };
    // The order here is the order of the help text. Handlers that need an extra flag are written
    // as lambdas, since `member` fits just the two-string form.
    return {
        {"frames", "N", "run N frames", member(&ScriptDriver::Frames)},
        {"seconds", "S", "run until S seconds of game time have passed", member(&ScriptDriver::Seconds)},
        {"press", "KEY", "hold KEY for one frame",
         [](ScriptDriver& d, const std::string& rest, std::string& why) {
             return d.PressOrRelease(rest, why, false);
         }},
        {"release", "KEY", "let go of KEY",
         [](ScriptDriver& d, const std::string& rest, std::string& why) {
             return d.PressOrRelease(rest, why, true);
         }},
        {"hold", "KEY S", "hold KEY for S seconds", member(&ScriptDriver::Hold)},
        {"down", "KEY",
         "keep KEY held from now until `release KEY` (for keys held together, e.g. left shift and w)",
         member(&ScriptDriver::Down)},
        {"click", "PATH", "click the button at PATH, e.g. Canvas/TopPanel/btnStore",
         member(&ScriptDriver::Click)},
        {"tap", "PATH",
         "move the pointer onto the widget at PATH, press and release it (in a window, through the window's "
         "own "
         "mouse events)",
         member(&ScriptDriver::Tap)},
        {"mouse", "DX DY", "move the mouse by DX, DY pixels (right and up) over the next frame",
         member(&ScriptDriver::Mouse)},
        {"type", "PATH TEXT", "type TEXT (one word) into the input field at PATH",
         member(&ScriptDriver::Type)},
        {"screenshot", "FILE", "save the last frame as a PNG (needs the window)",
         member(&ScriptDriver::Screenshot)},
        {"wait-scene", "NAME", "run until scene NAME is active (at most 30 seconds of game time)",
         member(&ScriptDriver::WaitScene)},
        {"pref", "KEY int|float|string VALUE", "write a preference", member(&ScriptDriver::Pref)},
        {"expect-pref", "KEY VALUE", "fail unless preference KEY reads VALUE",
         member(&ScriptDriver::ExpectPref)},
        {"expect-text", "PATH TEXT", "fail unless the text at PATH is exactly TEXT",
         [](ScriptDriver& d, const std::string& rest, std::string& why) {
             return d.ExpectText(rest, why, false);
         }},
        {"expect-text-contains", "PATH TEXT", "fail unless the text at PATH contains TEXT",
         [](ScriptDriver& d, const std::string& rest, std::string& why) {
             return d.ExpectText(rest, why, true);
         }},
        {"expect-log", "TEXT", "fail unless a log line since the last expect-log contains TEXT",
         member(&ScriptDriver::ExpectLog)},
        {"dump", "FILE", "write the game's state as JSON (- for standard output: one line, flushed at once)",
         member(&ScriptDriver::DumpTo)},
        {"quit", "", "quit the game (as the player would)", member(&ScriptDriver::Quit)},
    };
}

std::vector<ScriptDriver::CommandInfo>& ScriptDriver::table() {
    // Filled with the built-in commands on first use, so AddCommand finds them in place however
    // early it is called.
    static std::vector<CommandInfo> commands = BuiltinCommands();
    return commands;
}

const std::vector<ScriptDriver::CommandInfo>& ScriptDriver::Commands() {
    return table();
}

void ScriptDriver::AddCommand(CommandInfo command) {
    for (CommandInfo& c : table())
        if (c.name == command.name) {
            // Replacing in place lets a caller override a built-in command while it keeps its
            // position in the help.
            c = std::move(command);
            return;
        }
    // Growing the vector can move its elements, and Execute runs a handler through a reference
    // into it, so add commands before a script runs and not from inside a handler.
    table().push_back(std::move(command));
}

// For handlers that do not need the driver: the wrapper drops that argument and passes on the
// other two.
void ScriptDriver::AddCommand(const std::string& verb, const std::string& arguments, const std::string& help,
                              Command command) {
    AddCommand(CommandInfo{verb, arguments, help,
                           [command = std::move(command)](ScriptDriver&, const std::string& rest,
                                                          std::string& why) { return command(rest, why); }});
}

std::string ScriptDriver::CommandHelp(size_t width) {
    size_t column = 0;
    // The widest entry sets the column for the whole list. `pref KEY int|float|string VALUE` takes
    // 4 + 1 + 26 = 31 characters, so if it is the widest, the help starts at column 35.
    for (const CommandInfo& c : table())
        column = std::max(column, c.name.size() + (c.arguments.empty() ? 0 : c.arguments.size() + 1));
    column += 4; // two spaces before, two after
    std::string out;
    for (const CommandInfo& c : table()) {
        std::string left = "  " + c.name + (c.arguments.empty() ? "" : " " + c.arguments);
        left.resize(column, ' ');
        // The help line wraps at `width`, continuing under itself.
        std::string line = left;
        std::istringstream words(c.help);
        std::string word;
        bool first = true;
        while (words >> word) {
            // The test on `first` lets a word wider than the remaining room stand on its line,
            // instead of giving out a line without help text before it.
            if (!first && line.size() + 1 + word.size() > width) {
                out += line + "\n";
                line = std::string(column, ' ');
                // Keeps the continuation from starting with an extra space, which would break its
                // alignment.
                first = true;
            }
            line += (first ? "" : " ") + word;
            first = false;
        }
        out += line + "\n";
    }
    return out;
}

bool ScriptDriver::Execute(const std::string& line, std::string& why) {
    auto [verb, rest] = SplitVerb(line);
    // Verbs match exactly, including case. AddCommand keeps names unique, so the first match is
    // the only one.
    for (const CommandInfo& c : table())
        if (c.name == verb) return c.run(*this, rest, why);
    why = "unknown command '" + verb + "'";
    return false;
}

// ---------------------------------------------------------------- the built-in commands

bool ScriptDriver::Frames(const std::string& rest, std::string& why) {
    long long n = 0;
    if (!ParseInt(rest, n) || n < 0) {
        why = "needs a whole number of frames";
        return false;
    }
    // A quit ends the loop early and still counts as success.
    for (long long i = 0; i < n && !Application::quitRequested(); ++i)
        frame_();
    return true;
}

bool ScriptDriver::Seconds(const std::string& rest, std::string& why) {
    double s = 0;
    if (!ParseDouble(rest, s) || s < 0) {
        why = "needs a number of seconds";
        return false;
    }
    return RunSeconds(s, why);
}

bool ScriptDriver::PressOrRelease(const std::string& rest, std::string& why, bool release) {
    auto key = KeyFromName(rest);
    if (!key) {
        why = "unknown key '" + rest + "'";
        return false;
    }
    // Releasing runs no frame, so the change is first seen in the next frame that some later
    // command runs.
    if (release) {
        Input::SetKey(*key, false);
        return true;
    }
    // The key is down for exactly one frame, and is up again before the next command starts.
    Input::SetKey(*key, true);
    frame_();
    Input::SetKey(*key, false);
    return true;
}

bool ScriptDriver::Down(const std::string& rest, std::string& why) {
    auto key = KeyFromName(rest);
    if (!key) {
        why = "unknown key '" + rest + "'";
        return false;
    }
    // No frame runs here, so `down left shift` followed by `down w` takes effect together in the
    // next frame.
    Input::SetKey(*key, true);
    return true;
}

bool ScriptDriver::Hold(const std::string& rest, std::string& why) {
    std::string name;
    double seconds = 0;
    if (!SplitKeyAndSeconds(rest, name, seconds) || seconds < 0) {
        why = "needs a key and a number of seconds";
        return false;
    }
    auto key = KeyFromName(name);
    if (!key) {
        why = "unknown key '" + name + "'";
        return false;
    }
    Input::SetKey(*key, true);
    bool ok = RunSeconds(seconds, why);
    // Released even when the wait failed, so the key does not stay down. This also ends an earlier
    // `down` of the same key.
    Input::SetKey(*key, false);
    return ok;
}

bool ScriptDriver::Click(const std::string& rest, std::string& why) {
    GameObject* go = ObjectAt(rest, why);
    if (!go) return false;
    auto* button = go->GetComponent<Button>();
    if (!button) {
        why = "'" + rest + "' is not a button";
        return false;
    }
    // Goes straight to the button without moving the pointer or running a frame, unlike Tap. The
    // result carries the reason when the click is refused.
    ui::ClickResult result = ui::Click(button);
    if (!result.ok) why = result.reason;
    return result.ok;
}

bool ScriptDriver::Tap(const std::string& rest, std::string& why) {
    GameObject* go = ObjectAt(rest, why);
    if (!go) return false;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt || !go->activeInHierarchy()) {
        why = "'" + rest + "' is not a visible UI object";
        return false;
    }
    // Read once, so the three phases below use the same point.
    const glm::vec2 at = rt->GetScreenRect().center();
    // Without a pointer function the input state is written directly: Move sets just the position,
    // while Down and Up also change the left button.
    PointerFn pointer = pointer_ ? pointer_ : [](glm::vec2 p, PointerPhase phase) {
        Input::SetMousePosition(p);
        if (phase != PointerPhase::Move) Input::SetKey(KeyCode::Mouse0, phase == PointerPhase::Down);
    };
    // Each phase gets a frame of its own. Pressing and releasing within one frame would leave the
    // button up again before the game could see it down.
    for (PointerPhase phase : {PointerPhase::Move, PointerPhase::Down, PointerPhase::Up}) {
        pointer(at, phase);
        frame_();
        if (Application::quitRequested()) return true;
    }
    return true;
}

bool ScriptDriver::Mouse(const std::string& rest, std::string& why) {
    std::istringstream in(rest);
    float dx = 0.0f, dy = 0.0f;
    if (!(in >> dx >> dy)) {
        why = "needs the movement in pixels, across and up";
        return false;
    }
    // The movement is added first and the frame run after it, so that frame is the one that sees
    // it.
    Input::AddMouseDelta({dx, dy});
    frame_();
    return true;
}

bool ScriptDriver::Type(const std::string& rest, std::string& why) {
    // The text is the last word, so paths may hold spaces.
    size_t space = rest.find_last_of(" \t");
    // Without a blank, substr takes the whole string as the path and the text to add is empty.
    // "Canvas/My Field bob" gives the path "Canvas/My Field" and the text "bob".
    const std::string path = Trim(rest.substr(0, space));
    GameObject* go = ObjectAt(path, why);
    if (!go) return false;
    auto* field = go->GetComponent<InputField>();
    if (!field || !go->activeInHierarchy()) {
        why = "'" + path + "' is not a visible input field";
        return false;
    }
    // Adds to what the field already holds; it does not replace it.
    field->AppendText(space == std::string::npos ? "" : Trim(rest.substr(space + 1)));
    frame_();
    return true;
}

bool ScriptDriver::Screenshot(const std::string& rest, std::string& why) {
    if (rest.empty()) {
        why = "needs a file name";
        return false;
    }
    // The capture function is optional, so a driver without one fails here with a reason instead
    // of calling an empty function.
    if (!screenshot_) {
        why = "there is no window to take it from (run without --headless)";
        return false;
    }
    return screenshot_(rest, why);
}

bool ScriptDriver::WaitScene(const std::string& rest, std::string& why) {
    for (int n = 0; SceneManager::GetActiveScene().name() != rest; ++n) {
        // 1800 frames, which is 30 seconds at 60 frames a second. Counting frames keeps the wait
        // bounded even when the time scale is 0.
        if (n >= 30 * 60) {
            why = "scene '" + rest + "' did not become active (active: '" +
                  SceneManager::GetActiveScene().name() + "')";
            return false;
        }
        frame_();
        if (Application::quitRequested()) return true;
    }
    return true;
}

bool ScriptDriver::Pref(const std::string& rest, std::string& why) {
    std::istringstream words(rest);
    std::string key, kind, value;
    words >> key >> kind;
    // The value is the rest of the line, so a string may hold spaces or be empty; an empty number
    // is refused below.
    std::getline(words, value);
    value = Trim(value);
    if (key.empty() || kind.empty()) {
        why = "needs a key, a kind (int, float or string) and a value";
        return false;
    }
    if (kind == "int") {
        long long n = 0;
        // Parsed as 64 bits first, so 3000000000 is refused and not wrapped into a negative int.
        if (!ParseInt(value, n) || n < INT32_MIN || n > INT32_MAX) {
            why = "'" + value + "' is not a 32-bit whole number";
            return false;
        }
        PlayerPrefs::SetInt(key, int(n));
    } else if (kind == "float") {
        double d = 0;
        if (!ParseDouble(value, d)) {
            why = "'" + value + "' is not a number";
            return false;
        }
        PlayerPrefs::SetFloat(key, float(d));
    } else if (kind == "string") {
        PlayerPrefs::SetString(key, value);
    } else {
        why = "the kind must be int, float or string";
        return false;
    }
    return true;
}

bool ScriptDriver::ExpectPref(const std::string& rest, std::string& why) {
    auto [key, expected] = SplitVerb(rest);
    for (auto& [k, kind, value] : PlayerPrefs::All()) {
        if (k != key) continue;
        // Compares text, not numbers: a stored "1" does not match an expected "1.0".
        if (value == expected) return true;
        why = "preference " + key + " is " + kind + " " + value + ", expected " + expected;
        return false;
    }
    why = "preference " + key + " is not set";
    return false;
}

bool ScriptDriver::ExpectText(const std::string& rest, std::string& why, bool contains) {
    // Cuts at the first blank, the opposite of Type, because here the text may hold spaces and the
    // path may not: "Canvas/Title New Game" looks for "New Game" at Canvas/Title.
    size_t space = rest.find_first_of(" \t");
    std::string path = rest.substr(0, space);
    std::string expected = space == std::string::npos ? "" : Trim(rest.substr(space + 1));
    GameObject* go = ObjectAt(path, why);
    if (!go) return false;
    auto* text = go->GetComponent<Text>();
    if (!text) {
        why = "'" + path + "' has no text";
        return false;
    }
    // Exact unless `contains`, so "Pressed 1 time" does not pass for "Pressed 1 times".
    if (contains ? text->text.find(expected) != std::string::npos : text->text == expected) return true;
    why = "text is '" + text->text + "'";
    return false;
}

bool ScriptDriver::ExpectLog(const std::string& rest, std::string& why) {
    for (const std::string& l : Debug::LinesSinceMark())
        if (l.find(rest) != std::string::npos) {
            // Moves the mark to now, so lines logged before this point, even those after the
            // match, cannot satisfy a later expect-log. A failed search leaves the mark where it
            // was.
            Debug::Mark();
            return true;
        }
    why = "no log line since the last expect-log contains it";
    return false;
}

bool ScriptDriver::DumpTo(const std::string& rest, std::string& why) {
    if (rest.empty()) {
        why = "needs a file name";
        return false;
    }
    if (rest == "-") {
        // One line per dump, so a program reading the other end of a pipe takes it by the line.
        const std::string line = Dump().dump() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        // Output to a pipe is normally held back until a buffer fills, which would leave the
        // reader waiting.
        std::fflush(stdout);
        return true;
    }
    // Written beside and renamed into place: a program watching the file never reads half a dump.
    const std::string temporary = rest + ".partial";
    {
        // The enclosing block closes the file before the rename, which Windows may refuse while it
        // is open.
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) {
            why = "cannot write '" + rest + "'";
            return false;
        }
        out << Dump().dump(2) << '\n';
        // Flushed before the check so that errors in buffered writes show here, while the previous
        // dump is still untouched.
        out.flush();
        if (!out) {
            why = "writing '" + rest + "' failed";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, rest, ec);
    if (ec) {
        why = "cannot write '" + rest + "': " + ec.message();
        return false;
    }
    return true;
}

bool ScriptDriver::Quit(const std::string& /*rest*/, std::string& /*why*/) {
    Application::Quit();
    // Set directly, so the script ends after this line without depending on what quitRequested
    // reports.
    quit_ = true;
    return true;
}

// Gives the objects twice: as nested trees under `objects`, and as flat maps from path to value
// for texts, buttons and sliders, so that a reader can look up a widget without walking the tree.
json ScriptDriver::Dump() {
    json d;
    Engine& engine = Engine::current();
    Scene& active = engine.activeScene();
    d["scene"] = active.name();
    d["buildIndex"] = active.buildIndex();
    d["frame"] = Time::frameCount();
    d["time"] = Time::time();
    d["timeScale"] = Time::timeScale();
    json objects = json::array();
    json texts = json::object(), buttons = json::object(), sliders = json::object();
    for (Scene* scene : {&active, &engine.persistentScene()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            json o = DumpObject(*root);
            // Added to root objects only; children belong to the scene of their root.
            o["scene"] = scene->name();
            objects.push_back(o);
            root->VisitSubtree(true, [&](GameObject& go) {
                std::string path = go.transform()->Path();
                // Objects that share a path overwrite each other in these maps, so the last one
                // visited wins, though `objects` still lists them separately.
                if (auto* t = go.GetComponent<Text>()) texts[path] = t->text;
                if (auto* b = go.GetComponent<Button>()) buttons[path] = b->interactable;
                if (auto* s = go.GetComponent<Slider>()) sliders[path] = s->value();
                return true;
            });
        }
    }
    d["objects"] = objects;
    d["texts"] = texts;
    d["buttons"] = buttons;
    d["sliders"] = sliders;
    json prefs = json::object();
    for (auto& [key, kind, value] : PlayerPrefs::All())
        prefs[key] = {{"kind", kind}, {"value", value}};
    d["prefs"] = prefs;
    d["log"] = Debug::CapturedLines();
    // Sections come last, so one registered under a built-in key such as `prefs` replaces that
    // part of the dump.
    for (auto& [key, section] : sections())
        d[key] = section();
    return d;
}
