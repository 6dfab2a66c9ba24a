// GameSaveFiles: the names of the game's own save files in the data folder, the only files the
// preference store's save journal may write.
#pragma once

class GameSaveFiles {
public:
    // The player record and the character roster (relative to the data folder).
    static constexpr const char* kPlayerRecord = "saveload.json";
    static constexpr const char* kRoster = "SaveSystemData/CharactersData/CharactersData+Characters[].data";
    // Tells the preference store these names (before it opens).
    static void Register();
};
