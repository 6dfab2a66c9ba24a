// GameAssets: the running game's one copy of each shared data set (level tree, roster, player
// record), made from the designer's data when the content is registered and owned by the engine,
// so every scene and every load refers to the same objects.
#pragma once

#include "content/GameData.h"
#include "engine/runtime/Subsystem.h"

#include <memory>

namespace engine {
class Engine;
}

namespace content {

class GameAssets final : public engine::Subsystem {
public:
    explicit GameAssets(const GameData& data);
    // Reads the saved player record from the data folder (and keeps an unreadable roster save
    // aside). The game calls it once at start, before anything can save.
    void LoadSaves();

    MapsData* mapsData() const { return maps_.get(); }
    CharactersData* charactersData() const { return characters_.get(); }
    PlayerData* playerData() const { return player_.get(); }

    // The engine's assets, or null before the content was registered.
    static GameAssets* Of(engine::Engine& engine);

private:
    std::unique_ptr<MapsData> maps_;
    std::unique_ptr<CharactersData> characters_;
    std::unique_ptr<PlayerData> player_;
};

} // namespace content
