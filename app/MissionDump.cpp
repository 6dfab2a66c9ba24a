/*
 * Registers a callback that builds the "mission" JSON anew for each dump. It looks up the mission
 * controller, the player, the prey and the statuses at that moment and keeps no pointer between
 * dumps. With no controller registered, "running" is false and the controller's keys are left out,
 * yet "prey" and "statuses" are still written. Readers should therefore treat the player, popup
 * and distance keys as optional.
 */
#include "app/MissionDump.h"

#include "app/PreyCommands.h"
#include "app/ScriptDriver.h"
#include "combat/RingScript.h"
#include "combat/StatusC.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Objects.h"
#include "levels/GamePlay.h"
#include "packages/animal/AnimalController.h"
#include "packages/creature/PlayerHealth.h"
#include "ui/PopupHandler.h"
#include "world/PreyAI.h"
#include "world/QuorlSystem.h"

using namespace engine;

void RegisterMissionDump() {
    RegisterPreyCommands();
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
            // The controller's own popup comes first, named by its handler's window type, or by
            // its object name when it has no handler. Only when the controller holds none does a
            // handler found in the scene count as "Pause". With neither, the string stays empty.
            if (game->popup) {
                auto* handler = game->popup->GetComponent<PopupHandler>();
                // Indexed by the numeric value of windowType, so the names must keep the order of
                // that enum.
                static const char* kinds[] = {"Pause", "LevelUp", "LevelFail"};
                popup = handler ? kinds[int(handler->windowType)] : game->popup->name;
            } else if (FindObjectOfType<PopupHandler>()) {
                popup = "Pause";
            }
            out["popup"] = popup;
            if (game->player) {
                // Each entry is a pair of current and starting health. The two components are
                // looked up independently, so the object can hold both, one or none.
                nlohmann::json health = nlohmann::json::object();
                if (auto* ring = game->player->GetComponent<RingScript>())
                    health["RingScript"] = {ring->health, ring->StartingHealth};
                if (auto* ph = game->player->GetComponent<creature::PlayerHealth>())
                    health["PlayerHealth"] = {ph->currentHealth, ph->startingHealth};
                out["playerHealth"] = health;
                if (auto* controller = game->player->GetComponent<animal::AnimalController>()) {
                    // Also indexed by enum value: the order has to follow the controller's gait
                    // values.
                    static const char* const kGaits[] = {"Still", "Stalk", "Walk", "Run"};
                    out["playerMove"] = {{"speed", controller->moveSpeed()},
                                         {"running", controller->isRunning()},
                                         {"gait", kGaits[int(controller->gait())]},
                                         {"breath", controller->breathShare()},
                                         {"bites", controller->bites()},
                                         {"bitesLanded", controller->bitesLanded()}};
                }
            }
        }
        // The hunted animals' wits: how they move and how far the player is.
        GameObject* player = game ? game->player.get() : nullptr;
        // Without a controller or a player, the animals are still listed, just with no "distance".
        nlohmann::json prey = nlohmann::json::array();
        for (PreyAI* p : FindObjectsOfType<PreyAI>()) {
            if (Quorl::QuorlSystem::IsPopulation(p->gameObject())) continue; // wildlife, not the mission's
            const Vector3 at = p->transform()->position();
            nlohmann::json entry = {
                {"name", p->gameObject()->name},     {"state", PreyStateName(*p)},
                {"position", {at.x, at.y, at.z}},    {"noticeStalk", p->noticeStalkRadius},
                {"noticeWalk", p->noticeWalkRadius}, {"noticeRun", p->noticeRunRadius},
                {"runSpeed", p->runSpeed},           {"trotSpeed", p->trotSpeed},
                {"winded", p->isWinded()},           {"alarms", p->alarms()}};
            if (auto* agent = p->GetComponent<NavMeshAgent>()) {
                Vector3 v = agent->velocity();
                // Only ground speed counts: a velocity of (3, 2, 4) is reported as 5.
                v.y = 0.0f;
                entry["speed"] = glm::length(v);
                entry["agentSpeed"] = agent->speed;
            }
            if (player) {
                Vector3 d = player->transform()->position() - at;
                // Height is dropped here too, so an animal on a ledge right above the player is at
                // distance 0.
                d.y = 0.0f;
                entry["distance"] = glm::length(d);
            }
            prey.push_back(entry);
        }
        out["prey"] = prey;
        nlohmann::json statuses = nlohmann::json::array();
        // No population filter here, unlike the prey list: wildlife that carries a StatusC is
        // included.
        for (StatusC* s : FindObjectsOfType<StatusC>())
            statuses.push_back(
                {{"name", s->gameObject()->name}, {"health", s->health}, {"dead", s->isDead()}});
        out["statuses"] = statuses;
        return out;
    });
}
