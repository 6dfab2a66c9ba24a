// GameData: the designer's data assets in content/data (the level tree, the character roster, the
// player record's starting values), read and checked at start. A malformed file stops the game
// with one message naming the file and the field.
#pragma once

#include "ads/AdsSettings.h"
#include "content/FreeRoamData.h"
#include "content/HuntData.h"
#include "content/PopulationData.h"
#include "state/CharactersData.h"
#include "state/MapsData.h"
#include "state/PlayerData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct GameData {
    std::vector<Maps> maps;                             // maps.json
    std::vector<CharactersData::Characters> characters; // characters.json
    PlayerData::Player player;                          // player.json
    HuntData hunt;                                      // hunt.json
    PopulationData population;                          // population.json
    AdsSettings ads;                                    // ads.json
    FreeRoamData freeRoam;                              // freeroam.json

    // Reads maps.json, characters.json, player.json, hunt.json, population.json, ads.json and
    // freeroam.json from
    // `folder` into `out`. On the first problem returns false with `error` set to "<file>: <field>:
    // <what is wrong>".
    static bool Load(const std::filesystem::path& folder, GameData& out, std::string* error);

    // $KESTROVA_CONTENT_DIR when set, else the content/data folder of the source tree.
    static std::filesystem::path DefaultFolder();

    // The data the game runs on: what the boot set, else loaded from DefaultFolder on first use
    // (an error is logged and the data stays empty if that fails).
    static const GameData& Current();
    static void SetCurrent(GameData data);
};

} // namespace content
