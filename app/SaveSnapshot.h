// SaveSnapshot: the saves a run started from (its save files and preferences), kept in its replay
// and put back into a scratch data folder for a playback, so a replay never touches real saves.
#pragma once

#include "engine/replay/Replay.h"

#include <filesystem>
#include <string>

class SaveSnapshot {
public:
    // The save files under `folder` (not the store, logs, screenshots, replays or the window
    // size) and every preference, into `into`. After the store is open.
    static void Capture(const std::filesystem::path& folder, engine::Replay& into);
    // Writes the replay's save files into `folder`; a name that would leave it is refused.
    static bool RestoreFiles(const engine::Replay& from, const std::filesystem::path& folder,
                             std::string* error);
    // Writes the replay's preferences, as one operation. After the store is open.
    static bool RestorePrefs(const engine::Replay& from, std::string* error);
    // Whether a save file name from a replay stays inside the folder it is written to.
    static bool SafeName(const std::string& name);
};
