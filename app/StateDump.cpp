/*
 * Gives the script driver a view of the game's own state: three dump sections and two script
 * commands. What is registered are functions, not values, so a section reads the game when it is
 * called. The level list and the player record are reached from the current engine through its
 * game assets, and a missing link on the way gives an empty list or null instead of an error. The
 * commands report failure by returning false with a reason, which stops the script.
 */
#include "app/StateDump.h"

#include "app/ScriptDriver.h"
#include "content/GameAssets.h"
#include "engine/runtime/Engine.h"
#include "levels/EventHandlerMaps.h"
#include "state/GlobalValue.h"
#include "state/PlayerRecord.h"
#include "state/RewardPayment.h"
#include "ui/SaveNotice.h"

#include <sstream>

using nlohmann::json;

namespace {

json Flags(bool unlock, bool selected, bool completed) {
    return {{"unlock", unlock}, {"selected", selected}, {"Completed", completed}};
}

// A template because maps, mission groups and missions are separate types that share only the Id
// and name fields used here. No active record becomes JSON null, so the key stays in the dump.
template <class Record> json Brief(const Record* record) {
    if (!record) return nullptr;
    return {{"id", record->Id}, {"name", record->name}};
}

// The shared tree the game runs on.
MapsData* Tree() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    content::GameAssets* assets = engine ? content::GameAssets::Of(*engine) : nullptr;
    return assets ? assets->mapsData() : nullptr;
}

// The active records come from the registered EventHandlerMaps and the list from the shared tree,
// so either can be empty while the other is filled. Each level's array is filled before it is
// moved into its parent, because the moved-from value must not be used again.
json Levels() {
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    json out;
    out["activeMap"] = Brief(levels ? levels->ActiveMap() : nullptr);
    out["activeMissionGroup"] = Brief(levels ? levels->ActiveMissionGroup() : nullptr);
    out["activeMission"] = Brief(levels ? levels->ActiveMission() : nullptr);
    // Starts as an array so that a missing tree is dumped as [] and not as null.
    json maps = json::array();
    if (MapsData* tree = Tree()) {
        for (const Maps& map : tree->maps) {
            json m = Flags(map.unlock, map.selected, map.Completed);
            m["id"] = map.Id;
            m["name"] = map.name;
            json groups = json::array();
            for (const MissionGroups& group : map.missionGroups) {
                json g = Flags(group.unlock, group.selected, group.Completed);
                g["id"] = group.Id;
                g["name"] = group.name;
                // Every mode other than Survival is reported as MissionMode.
                g["mode"] = group.modeType == Mode::Survival ? "Survival" : "MissionMode";
                json missions = json::array();
                for (const Missions& mission : group.missions) {
                    json k = Flags(mission.unlock, mission.selected, mission.Completed);
                    k["id"] = mission.Id;
                    k["name"] = mission.name;
                    missions.push_back(std::move(k));
                }
                g["missions"] = std::move(missions);
                groups.push_back(std::move(g));
            }
            m["missionGroups"] = std::move(groups);
            maps.push_back(std::move(m));
        }
    }
    out["maps"] = std::move(maps);
    return out;
}

} // namespace

void RegisterStateDump() {
    ScriptDriver::AddDumpSection("balances", [] {
        return json{{"coins", GlobalValue::TotalCoins()}, {"diamonds", GlobalValue::TotalDiamonds()}};
    });
    ScriptDriver::AddDumpSection("levels", Levels);
    // The player record the game runs on, as its save file would hold it.
    ScriptDriver::AddDumpSection("player", []() -> json {
        engine::Engine* engine = engine::Engine::currentOrNull();
        content::GameAssets* assets = engine ? content::GameAssets::Of(*engine) : nullptr;
        if (!assets || !assets->playerData()) return nullptr;
        // The record arrives as JSON text; parsing it nests it as an object instead of one long
        // quoted string.
        return json::parse(PlayerRecord::ToJson(assets->playerData()->player));
    });
    // expect-notice TEXT: the save notice on screen contains TEXT.
    ScriptDriver::AddCommand("expect-notice", "TEXT", "fail unless the save notice on screen contains TEXT",
                             [](const std::string& rest, std::string& why) {
                                 const std::string shown = SaveNotice::Text();
                                 // The empty check comes first because find with an empty TEXT
                                 // matches at position 0 even in an empty string, which would pass
                                 // with no notice on screen.
                                 if (!shown.empty() && shown.find(rest) != std::string::npos) return true;
                                 why = shown.empty() ? "no save notice is shown"
                                                     : "the save notice reads '" + shown + "'";
                                 return false;
                             });
    // pay-reward COINS DIAMONDS: a rewarded video's payment, as the ad managers make it.
    ScriptDriver::AddCommand("pay-reward", "COINS DIAMONDS",
                             "pay a rewarded video's coins and diamonds, as the ad managers do",
                             [](const std::string& rest, std::string& why) {
                                 std::istringstream words(rest);
                                 int coins = 0, diamonds = 0;
                                 // Both numbers must parse before anything is paid: "50 2" pays 50
                                 // coins and 2 diamonds, while "50" alone fails on the second
                                 // read.
                                 if (!(words >> coins >> diamonds)) {
                                     why = "needs a number of coins and a number of diamonds";
                                     return false;
                                 }
                                 RewardPayment::Pay(coins, diamonds);
                                 return true;
                             });
}
