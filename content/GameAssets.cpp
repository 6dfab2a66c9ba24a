/*
 * Builds the three shared data sets from the designer's data; LoadSaves then brings in the saved
 * player record, and Of looks the instance up in the engine.
 */
#include "content/GameAssets.h"

#include "engine/runtime/Engine.h"

namespace content {

GameAssets::GameAssets(const GameData& data)
    : maps_(std::make_unique<MapsData>(data.maps)),
      characters_(std::make_unique<CharactersData>(data.characters)),
      player_(std::make_unique<PlayerData>(data.player)) {}

void GameAssets::LoadSaves() {
    player_->LoadAtStart();
    characters_->KeepUnreadableFiles();
}

GameAssets* GameAssets::Of(engine::Engine& engine) {
    return engine.GetSubsystem<GameAssets>();
}

} // namespace content
