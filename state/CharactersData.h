// CharactersData: the roster of playable animal characters, one shared data asset. An entry's index
// is the character's number everywhere (the chosen character, the ownership keys). The entries'
// names, ids and flags are saved to a file in the data folder.
#pragma once

#include "engine/core/Object.h"
#include "state/RosterEntry.h"

#include <filesystem>
#include <vector>

class CharactersData final : public engine::Object {
public:
    // One entry of the roster, under the name the game reads it by.
    using Characters = RosterEntry;

    CharactersData() : Object("CharactersData") {}
    explicit CharactersData(std::vector<Characters> roster)
        : Object("CharactersData"), characters(std::move(roster)) {}
    const char* GetTypeName() const override { return "CharactersData"; }

    std::vector<Characters> characters;

    // A fresh roster: ids renumbered, only entry 0 owned and chosen; then the save file is written.
    void ResetData();
    // Writes the roster save file (name, id and flags of every entry), replacing it whole.
    void SaveCharacterData();
    // Reads names, ids and flags from the load file. A missing load file writes the save file
    // instead; a load file that cannot be read leaves the entries as they are.
    void LoadGameData();
    // At start: a save or load file that exists but cannot be read is kept beside it as
    // "<name>.unreadable" (with a warning naming the copy), before the next save replaces the
    // save file and before loading finds the load file missing and writes the save from the
    // entries.
    void KeepUnreadableFiles() const;
    // Whether the save file's folder exists in the data folder.
    bool IsSaveCharacterDataFile() const;
    void SaveData() { SaveCharacterData(); }
    void LoadData(int index_) {
        (void)index_;
        LoadGameData();
    }

    // <data folder>/SaveSystemData/CharactersData/CharactersData+Characters[].data
    static std::filesystem::path SaveFilePath();
    // <data folder>/SaveSystemData//GameData/GameData.data (the doubled slash is part of the name)
    static std::filesystem::path LoadFilePath();
};
