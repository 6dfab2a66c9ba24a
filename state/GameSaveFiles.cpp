/*
 * Hands both save file names to the preference store together.
 */
#include "state/GameSaveFiles.h"

#include "engine/platform/PlayerPrefs.h"

void GameSaveFiles::Register() {
    engine::PlayerPrefs::SetSaveFiles({kPlayerRecord, kRoster});
}
