#include "app/MissionDump.h"

#include "app/ScriptDriver.h"
#include "combat/RingScript.h"
#include "combat/StatusC.h"
#include "engine/runtime/Objects.h"
#include "levels/GamePlay.h"
#include "packages/creature/PlayerHealth.h"
#include "ui/PopupHandler.h"

using namespace engine;

void RegisterMissionDump() {
    ScriptDriver::AddDumpSection("mission", [] {
        nlohmann::json out = nlohmann::json::object();
        GamePlay* game = GamePlay::Registered();
        out["running"] = game != nullptr;
        if (game) {
            out["NoOFAnimals"] = game->NoOFAnimals;
            out["DisplayTotalKills"] = game->DisplayTotalKills;
            out["reward"] = {{"Gold", game->Gold}, {"Daimond", game->Daimond}, {"RewardXp", game->RewardXp}};
            out["Fire"] = game->Fire;
            out["failed"] = game->id != 0;
            std::string popup;
            if (game->popup) {
                auto* handler = game->popup->GetComponent<PopupHandler>();
                static const char* kinds[] = {"Pause", "LevelUp", "LevelFail"};
                popup = handler ? kinds[int(handler->windowType)] : game->popup->name;
            } else if (FindObjectOfType<PopupHandler>()) {
                popup = "Pause";
            }
            out["popup"] = popup;
            if (game->player) {
                nlohmann::json health = nlohmann::json::object();
                if (auto* ring = game->player->GetComponent<RingScript>())
                    health["RingScript"] = {ring->health, ring->StartingHealth};
                if (auto* ph = game->player->GetComponent<creature::PlayerHealth>())
                    health["PlayerHealth"] = {ph->currentHealth, ph->startingHealth};
                out["playerHealth"] = health;
            }
        }
        nlohmann::json statuses = nlohmann::json::array();
        for (StatusC* s : FindObjectsOfType<StatusC>())
            statuses.push_back(
                {{"name", s->gameObject()->name}, {"health", s->health}, {"dead", s->isDead()}});
        out["statuses"] = statuses;
        return out;
    });
}
