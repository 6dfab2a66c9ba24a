/*
 * Saves the session so far as a replay under a time-stamped name, then tries for a picture beside
 * it. Only the replay decides success: without it the path returned is empty and why holds the
 * reason, while a picture that fails is just logged. Either way the player gets a notice under the
 * same key.
 */
#include "app/BugReport.h"

#include "app/EndState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/replay/InputRecorder.h"
#include "ui/ScreenNotice.h"

#include <ctime>

namespace fs = std::filesystem;

fs::path BugReport::Write(const engine::InputRecorder& recorder, const ScreenshotFn& screenshot,
                          std::string& why) {
    // A recorder that overflowed no longer holds the whole run, so it is refused before a folder
    // or file is made.
    if (recorder.overflowed()) {
        why = "this session is too long to keep whole; restart the game and report again";
        ScreenNotice::Show("bug-report", "Bug report not saved: " + why, 8.0f);
        return {};
    }
    const fs::path folder = engine::Application::persistentDataPath() / "bug-reports";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Named by the local time; a second report in the same second gets a number.
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "bug-%Y%m%d-%H%M%S", &local);
    fs::path replay = folder / (std::string(stamp) + ".replay");
    // Numbers start at 2: a taken X.replay is followed by X-2.replay, then X-3.replay.
    for (int n = 2; fs::exists(replay, ec); ++n)
        replay = folder / (std::string(stamp) + "-" + std::to_string(n) + ".replay");
    if (!recorder.Snapshot(EndState::Digest()).Write(replay, &why)) {
        ScreenNotice::Show("bug-report", "Bug report not saved: " + why, 8.0f);
        return {};
    }
    std::string shown = "Bug report saved: " + replay.string();
    if (screenshot) {
        fs::path picture = replay;
        // Derived from the final replay name, so the picture carries the same number.
        picture.replace_extension(".png");
        std::string pictureWhy;
        if (screenshot(picture, pictureWhy))
            shown += " (and " + picture.filename().string() + ")";
        else
            engine::Debug::LogWarning("The bug report's screenshot was not saved: " + pictureWhy);
    }
    engine::Debug::Log("{}", shown);
    ScreenNotice::Show("bug-report", shown, 8.0f);
    return replay;
}
