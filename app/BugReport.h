// BugReport: the bug-report key's work — the run so far as a replay (it plays back to the state of
// this moment) and, in a window, a screenshot beside it, in the data folder's bug-reports folder;
// the screen says where they went.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class InputRecorder;
}

class BugReport {
public:
    // Saves the window's last frame as a PNG; false with the reason. Empty headless.
    using ScreenshotFn = std::function<bool(const std::filesystem::path& file, std::string& why)>;

    // Writes the report; returns the replay's path, or empty with `why`.
    static std::filesystem::path Write(const engine::InputRecorder& recorder, const ScreenshotFn& screenshot,
                                       std::string& why);
};
