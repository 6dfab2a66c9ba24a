/*
 * Moves the roster between memory and the data folder, with RosterFile turning entries into bytes
 * and back. Saving and loading use different paths: a save goes out through PlayerPrefs, while a
 * load reads its file directly. Both give up with a warning when DataFolder finds no folder, and a
 * load that fails to read or decode returns before the entries are touched.
 */
#include "state/CharactersData.h"

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "state/GameSaveFiles.h"
#include "state/RosterFile.h"
#include "state/UnreadableSave.h"

using engine::Debug;

namespace {

// The data folder, or empty (with a warning) when there is none to save into. The folder itself is
// never created here: that is the boot's job, and a missing one means the saves have nowhere to go.
std::filesystem::path DataFolder(const char* action) {
    const std::filesystem::path& folder = engine::Application::persistentDataPath();
    // Taking an error code keeps the check from throwing; a folder that cannot be examined counts
    // as none.
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        Debug::LogWarning("CharactersData: no data folder to {}", action);
        return {};
    }
    return folder;
}

// Caps the log at five problems plus a count: eight problems give five lines and "and 3 more".
void LogProblems(const std::vector<std::string>& problems) {
    constexpr size_t kShown = 5;
    for (size_t i = 0; i < problems.size() && i < kShown; ++i)
        Debug::LogWarning("CharactersData: {}", problems[i]);
    if (problems.size() > kShown) Debug::LogWarning("CharactersData: and {} more", problems.size() - kShown);
}

} // namespace

std::filesystem::path CharactersData::SaveFilePath() {
    return engine::Application::persistentDataPath() / GameSaveFiles::kRoster;
}

// With an empty data path the joined text would start at the root, so the methods here check that
// path before using it.
std::filesystem::path CharactersData::LoadFilePath() {
    return engine::Application::persistentDataPath().string() + "/SaveSystemData//GameData/GameData.data";
}

void CharactersData::ResetData() {
    for (size_t i = 0; i < characters.size(); ++i) {
        characters[i].Id = int(i);
        characters[i].unlock = false;
        characters[i].selected = false;
    }
    // An empty roster has no entry 0 to unlock, but is still saved.
    if (!characters.empty()) characters[0].unlock = characters[0].selected = true;
    SaveCharacterData();
}

void CharactersData::SaveCharacterData() {
    if (DataFolder("save the roster into").empty()) return;
    // Part of the current operation's commit when one is open; the folders are made as needed.
    engine::PlayerPrefs::SaveFile(SaveFilePath(), RosterFile::Encode(RosterFile::WriteText(characters)));
}

void CharactersData::LoadGameData() {
    if (DataFolder("load the roster from").empty()) return;
    const std::filesystem::path file = LoadFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        SaveCharacterData();
        return;
    }
    std::string error;
    std::optional<std::string> bytes = engine::AtomicFile::Read(file, &error);
    if (!bytes) {
        Debug::LogWarning("CharactersData: {}; the roster is left as it was", error);
        return;
    }
    std::optional<std::string> text = RosterFile::Decode(*bytes);
    if (!text) {
        Debug::LogWarning("CharactersData: '{}' is not a roster file; the roster is left as it was",
                          file.string());
        return;
    }
    // Empty decoded text holds nothing to apply, so the entries stay and no problem is logged.
    if (text->empty()) return;
    LogProblems(RosterFile::ReadText(characters, *text));
}

void CharactersData::KeepUnreadableFiles() const {
    if (engine::Application::persistentDataPath().empty()) return;
    for (const std::filesystem::path& file : {SaveFilePath(), LoadFilePath()}) {
        std::error_code ec;
        // A missing file and a failed check both give false; only the error code tells them apart,
        // and a failed check goes on to Keep with its message.
        if (!std::filesystem::exists(file, ec) && !ec) continue;
        std::string error;
        std::optional<std::string> bytes = ec ? std::nullopt : engine::AtomicFile::Read(file, &error);
        if (ec) error = ec.message();
        // A file that decodes to empty text counts as readable, as it does in LoadGameData.
        if (bytes && RosterFile::Decode(*bytes)) continue;
        UnreadableSave::Keep(file, bytes ? "it is not a roster file" : error, "CharactersData");
    }
}

bool CharactersData::IsSaveCharacterDataFile() const {
    const std::filesystem::path& folder = engine::Application::persistentDataPath();
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder / "SaveSystemData" / "CharactersData", ec);
}
