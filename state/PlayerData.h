// PlayerData: the player's progress that belongs to no map (level, experience, hunted animals,
// upgradable attributes with their levels and prices, skills), one shared data asset saved as
// "saveload.json" in the data folder.
#pragma once

#include "engine/core/Object.h"
#include "state/PlayerProgress.h"

#include <filesystem>

class PlayerData final : public engine::Object {
public:
    // The record's values, under the name the game reads them by.
    using Player = PlayerProgress;

    PlayerData() : Object("PlayerData") {}
    explicit PlayerData(Player record) : Object("PlayerData"), player(record), asset(std::move(record)) {}
    const char* GetTypeName() const override { return "PlayerData"; }

    // Reach the record through here at the moment of use: LoadData replaces it whole.
    Player player;
    // The designer's values: what a saved value that cannot stand is replaced with.
    Player asset;

    // The fresh values of a new game (hunted animals and skills are kept), then SaveData.
    void ResetData();
    // Writes the record to the file, replacing it whole.
    void SaveData();
    // Reads the record from the file; a missing file means ResetData. A file that is not a player
    // record leaves the record as it is.
    void LoadData();
    // The one read of the game's start, before anything can save the record: a missing file means
    // the fresh values (nothing is written); a file that cannot be read is kept beside the save as
    // "saveload.json.unreadable" (with a warning) and the fresh values are used; saved values that
    // cannot stand are replaced by the designer's, each with a warning.
    void LoadAtStart();
    // The fresh values of a new game in memory (hunted animals and skills are kept).
    void FreshValues();

    // <data folder>/saveload.json
    static std::filesystem::path FilePath();
};
