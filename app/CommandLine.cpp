/*
 * Turns the argument list into a CommandLine, or into the message for the first thing found wrong
 * with it. ParseCommandLine works in two passes: the loop reads the options one by one, then the
 * checks below it refuse combinations, so the order in which options are given does not matter to
 * them. An error returns at once with the options read so far still in the result, so a caller has
 * to look at error before using them. StatsInWindow interprets the finished options, and HelpText
 * describes the options for the user.
 */
#include "app/CommandLine.h"

#include "app/ScriptDriver.h"
#include "engine/platform/FloatChars.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

namespace {

// The integer branch accepts a text only if all of it is the number: 12 passes, while 12x stops
// early and is refused. from_chars also refuses leading spaces, a plus sign and a value too large
// for T, and takes a minus sign only for signed types. Empty text fails before either branch.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseFloat(text, out);
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Only arguments starting with two dashes are split, and at the first equals sign:
        // --data-dir=/a=b gives the option --data-dir and the value /a=b.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        // Takes the inline value, or else the next argument, moving i past it so that the loop
        // does not read it as an option. The next argument is taken whatever it looks like. On
        // false, error is set and the caller must return.
        auto needValue = [&](const char* what) -> bool {
            // An inline value may be empty, as in --record=, so the options that refuse an empty
            // one test for it themselves.
            if (hasInlineValue) return true;
            if (i + 1 >= args.size()) {
                r.error = arg + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        // Keeps --headless=no from being read as --headless: a flag checked here with an inline
        // value is an error.
        auto noValue = [&]() -> bool {
            if (hasInlineValue) {
                r.error = arg + " takes no value";
                return false;
            }
            return true;
        };

        if (arg == "--headless") {
            if (!noValue()) return r;
            o.headless = true;
        } else if (arg == "--frames") {
            if (!needValue("a number of frames")) return r;
            int64_t n = 0;
            if (!ParseNumber(value, n) || n < 0) {
                r.error = "--frames needs a whole number of frames (0 or more), not '" + value + "'";
                return r;
            }
            o.frames = n;
        } else if (arg == "--seed") {
            if (!needValue("a number")) return r;
            // An unsigned 32-bit target makes ParseNumber do the range check: -1 and 4294967296
            // both fail.
            uint32_t n = 0;
            if (!ParseNumber(value, n)) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
                return r;
            }
            o.seed = n;
        } else if (arg == "--data-dir") {
            if (!needValue("a folder")) return r;
            if (value.empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = value;
        } else if (arg == "--scene") {
            if (!needValue("a scene name")) return r;
            o.scene = value;
        } else if (arg == "--script") {
            if (!needValue("a file (or - for standard input)")) return r;
            o.script = value;
        } else if (arg == "--screenshot") {
            if (!needValue("a PNG file")) return r;
            if (value.empty()) {
                r.error = "--screenshot needs a PNG file";
                return r;
            }
            o.screenshot = value;
        } else if (arg == "--window") {
            if (!needValue("a size WxH")) return r;
            // For 1920x1080 the separator is at index 4, leaving 1920 and 1080 to parse;
            // 1920x1080x2 fails because its second part is not wholly a number. Both size limits
            // are inclusive.
            const size_t x = value.find_first_of("xX");
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) ||
                !ParseNumber(value.substr(x + 1), h) || w < 640 || h < 360 || w > 16384 || h > 16384) {
                r.error = "--window needs a size WxH from 640x360 to 16384x16384, e.g. 1920x1080, not '" +
                          value + "'";
                return r;
            }
            o.window = std::make_pair(w, h);
        } else if (arg == "--fullscreen") {
            if (!noValue()) return r;
            o.fullscreen = true;
        } else if (arg == "--quality") {
            if (!needValue("a quality level")) return r;
            // The names are compared exactly, case included, and the message lists the same names,
            // so a new level needs no change in this branch.
            const std::vector<std::string> names = engine::QualitySettings::names();
            if (std::find(names.begin(), names.end(), value) == names.end()) {
                std::string list;
                for (const std::string& n : names)
                    list += (list.empty() ? "" : ", ") + n;
                r.error = "--quality needs one of " + list + ", not '" + value + "'";
                return r;
            }
            o.quality = value;
        } else if (arg == "--render-scale") {
            if (!needValue("auto or a scale")) return r;
            float scale = 0.0f;
            // auto is stored as 0, which no typed scale can be confused with, since those run from
            // kMinRenderScale to 1.
            if (value == "auto") {
                o.renderScale = 0.0f;
            } else if (ParseNumber(value, scale) && scale >= engine::QualitySettings::kMinRenderScale &&
                       scale <= 1.0f) {
                o.renderScale = scale;
            } else {
                r.error =
                    "--render-scale needs auto or a scale from 0.5 to 1 (e.g. 0.75), not '" + value + "'";
                return r;
            }
        } else if (arg == "--ads-fill") {
            if (!needValue("two fill rates, FIRST,SECOND")) return r;
            const size_t comma = value.find(',');
            double first = -1.0, second = -1.0;
            // Both ends are allowed: 0,1 gives 0 for the first network and 1 for the second.
            // Written as positive tests, the range also refuses NaN, for which each comparison is
            // false.
            auto rate = [](const std::string& text, double& out) {
                return ParseNumber(text, out) && out >= 0.0 && out <= 1.0;
            };
            if (comma == std::string::npos || !rate(value.substr(0, comma), first) ||
                !rate(value.substr(comma + 1), second)) {
                r.error = "--ads-fill needs two fill rates from 0 to 1, FIRST,SECOND (e.g. 0,1), not '" +
                          value + "'";
                return r;
            }
            o.adsFill = std::make_pair(first, second);
        } else if (arg == "--autoplay") {
            if (!noValue()) return r;
            o.autoplay = true;
        } else if (arg == "--record" || arg == "--replay") {
            // The two options share this branch; arg has lost any inline value by now, so the
            // messages and the choice of field below can rely on it.
            if (!needValue("a replay file")) return r;
            if (value.empty()) {
                r.error = arg + " needs a replay file";
                return r;
            }
            (arg == "--record" ? o.record : o.replay) = value;
        } else if (arg == "--watch-data") {
            if (!noValue()) return r;
            o.watchData = true;
        } else if (arg == "--stats") {
            if (!noValue()) return r;
            o.stats = true;
        } else if (arg == "--help" || arg == "-h") {
            // Sets a flag and reads on, so a bad argument after it still ends in an error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else {
            // Quotes args[i] rather than arg, which shows the argument as typed, inline value
            // included.
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
    }
    // The frame count may come before or after the screenshot in the arguments, so it can be
    // checked only now that all are read.
    if (o.screenshot && !o.frames) {
        r.error = "--screenshot needs --frames N (the frame to take it after)";
        return r;
    }
    if ((o.window || o.fullscreen) && o.headless) {
        r.error = std::string(o.window ? "--window" : "--fullscreen") + " needs the window (not --headless)";
        return r;
    }
    if ((o.quality || o.renderScale) && o.headless) {
        r.error =
            std::string(o.quality ? "--quality" : "--render-scale") + " needs the window (not --headless)";
        return r;
    }
    if (o.screenshot && o.headless) {
        r.error = "--screenshot needs the window (it cannot be taken with --headless)";
        return r;
    }
    if (o.record && o.watchData) {
        r.error =
            "--record and --watch-data do not go together: a run whose data changes cannot be played back";
        return r;
    }
    // The chain names the first clash in its own order, not that of the arguments: with both
    // --seed and --script given, it reports --script. Options outside the chain, such as
    // --headless or --stats, are not refused here.
    if (o.replay) {
        // A replay brings its own start: seed, scene, ad fill, saves; and its own input.
        const char* clash = o.record      ? "--record"
                            : o.watchData ? "--watch-data"
                            : o.script    ? "--script"
                            : o.autoplay  ? "--autoplay"
                            : o.seed      ? "--seed"
                            : o.scene     ? "--scene"
                            : o.adsFill   ? "--ads-fill"
                            : o.dataDir   ? "--data-dir"
                                          : nullptr;
        if (clash) {
            r.error = std::string("--replay plays a recorded run as it was; it takes no ") + clash;
            return r;
        }
    }
    return r;
}

// Tells the two uses of --stats apart: alone it gives false, with --window 1280x720 or --frames
// 100 it gives true, and with --headless false whatever else is given. --quality and
// --render-scale do not count as a game to run.
bool StatsInWindow(const CommandLine& o) {
    return o.stats && !o.headless &&
           (o.window || o.fullscreen || o.scene || o.script || o.frames || o.autoplay);
}

// Joins two fixed texts around the command list, which ScriptDriver supplies. The names, limits
// and defaults in the fixed texts are typed by hand, so a change in ParseCommandLine has to be
// repeated here.
std::string HelpText() {
    // A raw string prints its line breaks and spaces as they stand; a closing parenthesis followed
    // directly by a double quote would end it.
    return R"(Usage: kestrova [options]

Kestrova: a wild predator hunting in an open world.

Options:
  --headless          run without a window, on a fixed 60 Hz step (for tests and tools)
                      (without it the game opens a window: F11 fullscreen, F12 screenshot,
                      F3 the performance overlay; the controls can be changed in Settings > Controls)
  --frames N          stop after N frames
  --seed N            seed the game's random generator (default 0)
  --data-dir DIR      keep saves, preferences and the log in DIR
                      (default: $XDG_DATA_HOME/kestrova, else ~/.local/share/kestrova)
  --scene NAME        start in scene NAME instead of the splash
  --script FILE       play the commands in FILE (- for standard input), then quit
  --screenshot PATH   save the window as a PNG after --frames N, then quit
  --window WxH        open the window at W x H pixels for this run (e.g. 1920x1080)
  --fullscreen        start fullscreen for this run
  --autoplay          a bot plays the campaign through the input layer: menus, missions (Next
                      after a win, Restart after a loss), survival runs until the fall; one
                      summary line per run; quits with exit code 0 when nothing is left to play
                      (with --scene Gameplay: only the mission it starts in, and without a
                      script it quits at the mission's result)
  --ads-fill F,S      fill rates (0 to 1) of the first and second ad networks for this run,
                      instead of those in content/data/ads.json; e.g. 0,1 serves every ad from
                      the second network, 0,0 shows no ads at all
  --record FILE       record this run (its start, its saves and every input) into the replay
                      FILE when it ends; in a window the frames' real times are kept too
  --replay FILE       play a recorded run back, headless or in a window, in a scratch data
                      folder (your saves are not touched); prints the end state's digest and
                      exits with 1 if it differs from the recorded one
  --watch-data        apply edits of the content data files while the game runs (population,
                      hunt and ad settings at once; maps and characters at the next scene load);
                      a file that fails its check shows why and the last good values stay
  --quality NAME      draw at quality level NAME (Low, Medium or High) for this run
  --render-scale S    draw the 3D scene at scale S of the window (0.5 to 1), or auto, for this run
  --stats             alone: print how many times each analytics event was recorded, then exit;
                      with a game to run in the window (--window, --fullscreen, --scene, --script,
                      --frames or --autoplay): show the performance overlay (F3) from the start and
                      print the frame times at quit (median, slowest 1 %, worst) with the
                      resolution scale in force, the CPU time per frame the same way, and the
                      slowest frames with what ran in them
  --help              show this help and exit
  --version           show the version and exit

Script commands, one a line (# starts a comment):
)" + ScriptDriver::CommandHelp() +
           R"(
Exit codes: 0 success, 1 a script command failed, 2 bad arguments, 3 bad content or data folder
(or another Kestrova already runs on it), 4 saving did not finish: the preference store stayed
locked by another program at the quit, and the progress it could not take is kept in
prefs.sqlite3.recovery in the data folder and saved at the next start.
)";
}
