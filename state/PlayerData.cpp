/*
 * Moves the player record between memory and its JSON file in the data folder. Saving turns
 * `player` into text through PlayerRecord and passes it to PlayerPrefs. Both loading paths parse
 * the text with `asset` as the source of replacement values and assign `player` only once parsing
 * has succeeded. They part ways on an unreadable file: LoadData keeps the current values,
 * LoadAtStart sets the file aside and takes fresh ones.
 */
#include "state/PlayerData.h"

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "state/GameSaveFiles.h"
#include "state/PlayerRecord.h"
#include "state/UnreadableSave.h"

using engine::Debug;

std::filesystem::path PlayerData::FilePath() {
    return engine::Application::persistentDataPath() / GameSaveFiles::kPlayerRecord;
}

void PlayerData::ResetData() {
    FreshValues();
    SaveData();
}

// Assigns field by field instead of replacing the struct, so a field without a line here keeps its
// current value.
void PlayerData::FreshValues() {
    player.name = "Player1213";
    player.playerLevel = 1;
    player.currentXP = 0;
    player.requiredXP = 400;
    player.coinAgainstHealth = 20;
    player.currHealthCount = 1;
    player.maxHealth = 100;
    player.coinAgainstDefence = 20;
    player.currDefenceCount = 1;
    player.maxDefence = 0.1f;
    player.coinAgainstAttack = 20;
    player.currAttackCount = 1;
    player.maxDamage = 5;
    player.coinAgainstSpeed = 20;
    player.currSpeedCount = 1;
    player.maxMovementSpeed = 0.1f;
    player.maxAttackSpeed = 0.2f;
}

void PlayerData::SaveData() {
    const std::filesystem::path& folder = engine::Application::persistentDataPath();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        Debug::LogWarning("PlayerData: no data folder to save the player record into");
        return;
    }
    // Part of the current operation's commit when one is open.
    engine::PlayerPrefs::SaveFile(FilePath(), PlayerRecord::ToJson(player));
}

namespace {

void LogProblems(const std::filesystem::path& file, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems)
        Debug::LogWarning("PlayerData: '{}': {}", file.filename().string(), problem);
}

} // namespace

void PlayerData::LoadData() {
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    // With no data folder, ResetData still sets the fresh values in memory; its SaveData then only
    // warns.
    if (engine::Application::persistentDataPath().empty() || !std::filesystem::exists(file, ec)) {
        ResetData();
        return;
    }
    std::string error;
    std::optional<std::string> text = engine::AtomicFile::Read(file, &error);
    if (!text) {
        Debug::LogWarning("PlayerData: {}; the player record is left as it was", error);
        return;
    }
    std::vector<std::string> problems;
    std::optional<Player> loaded = PlayerRecord::FromJson(*text, asset, &problems);
    if (!loaded) {
        Debug::LogWarning("PlayerData: '{}' is not a player record; the player record is left as it was",
                          file.string());
        return;
    }
    LogProblems(file, problems);
    player = std::move(*loaded);
}

void PlayerData::LoadAtStart() {
    if (engine::Application::persistentDataPath().empty()) return;
    const std::filesystem::path file = FilePath();
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    // exists() returns false both for a missing file and for a failed check, and `ec` tells them
    // apart. Only a missing file counts as a new game; a failed check goes on to the unreadable
    // path below.
    if (!exists && !ec) {
        FreshValues();
        return;
    }
    std::string error;
    std::optional<std::string> text = ec ? std::nullopt : engine::AtomicFile::Read(file, &error);
    if (ec) error = ec.message();
    std::vector<std::string> problems;
    std::optional<Player> loaded = text ? PlayerRecord::FromJson(*text, asset, &problems) : std::nullopt;
    if (!loaded) {
        // Keep runs before the record can be saved again, because SaveData writes to this same
        // path. If `text` is set, reading worked and parsing failed, so `error` holds no reason.
        UnreadableSave::Keep(file, text ? "it is not a player record" : error, "PlayerData");
        FreshValues();
        return;
    }
    LogProblems(file, problems);
    player = std::move(*loaded);
}
