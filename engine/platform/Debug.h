// The engine log: one spdlog logger ("kestrova") writing to the console, to an optional log file in
// the data folder, and to an in-memory capture that tests and the QA dump read back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <spdlog/common.h>

namespace spdlog {
class logger;
}

namespace engine {

// Safe to call from any thread (the loading thread logs too).
class Debug {
public:
    // A message without arguments is written as is, braces included; with arguments it is an
    // fmt format string checked at compile time.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Detail for the log file only: never printed on the console at its default level.
    static void LogDebug(std::string_view message);

    template <typename... Args> static void Log(fmt::format_string<Args...> format, Args&&... args) {
        Write(spdlog::level::info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
        Write(spdlog::level::warn, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args> static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        Write(spdlog::level::err, fmt::format(format, std::forward<Args>(args)...));
    }

    // Lowest level printed on stderr (info by default); spdlog::level::off silences the console.
    // The capture and the log file are not affected.
    static void SetConsoleLevel(spdlog::level::level_enum level);

    // Starts writing timestamped lines to `path`, truncating it (or appending to it). If `path`
    // is an existing directory, the file is kestrova.log inside it. Replaces a log file already
    // open.
    static bool OpenLogFile(const std::filesystem::path& path, std::string* error = nullptr,
                            bool append = false);
    static void CloseLogFile();
    // Renames kestrova.log in `folder` to kestrova.log.1 (replacing an older one), so the next
    // OpenLogFile starts a new log and the previous run's stays readable. False when a previous
    // log is still in place (a folder that cannot be written): append to it instead.
    static bool KeepPreviousLog(const std::filesystem::path& folder);

    // The last 200 lines, oldest first, as "[info] message", "[warning] ...", "[error] ...".
    static std::vector<std::string> CapturedLines();
    // Lines since the last Mark() (or since start / ClearCapture()), keeping the newest 10,000.
    static void Mark();
    static std::vector<std::string> LinesSinceMark();
    static void ClearCapture();

    static spdlog::logger& logger();

private:
    static void Write(spdlog::level::level_enum level, std::string_view message);
};

} // namespace engine
