#include "app/FreeRoamCommands.h"

#include "app/ScriptDriver.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Debug.h"
#include "engine/terrain/Terrain.h"
#include "levels/GamePlay.h"
#include "packages/creature/PlayerHealth.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/DamagePopup.h"
#include "packages/rpg/Sides.h"

#include <cmath>
#include <sstream>
#include <vector>

using namespace engine;

namespace {

// strike N: in a mission, the creature's strike on both health paths; in a free-roam world, a
// physical hit on the player's status (its defence counts, as for a monster's bite).
bool Strike(const std::string& rest, std::string& why) {
    std::istringstream words(rest);
    int amount = 0;
    std::string extra;
    if (!(words >> amount) || (words >> extra) || amount < 1 || amount > 1000000) {
        why = "needs an amount from 1 to 1000000";
        return false;
    }
    if (GamePlay* game = GamePlay::Registered(); game && game->player) {
        GameObject* player = game->player.get();
        player->SendMessage("DamagePlayer", amount);
        if (game->player)
            if (auto* health = player->GetComponent<creature::PlayerHealth>()) health->TakeDamage(amount);
        return true;
    }
    GameObject* player = GameObject::FindWithTag(rpg::kPlayerTag);
    rpg::Combatant* status = player ? rpg::Combatant::Of(player) : nullptr;
    if (!status) {
        why = "no player here that can be hurt";
        return false;
    }
    if (status->IsDead()) {
        why = "the player has already fallen";
        return false;
    }
    const std::string shown = status->OnDamage(amount, 0);
    rpg::DamagePopup::ForHit(shown, player);
    Debug::Log("Script: the player is struck for {} ({})", amount, shown);
    return true;
}

// stand-by NAME DISTANCE [toward|away]: the free-roam player DISTANCE units from the object NAME on
// the side the camera sees it from, turned toward it or away from it (then the object stands between
// the player and the camera), with the camera snapped behind.
bool StandBy(const std::string& rest, std::string& why) {
    // The name may have spaces ("Old Stag"): the distance and the facing are the last words.
    std::istringstream words(rest);
    std::vector<std::string> w;
    for (std::string word; words >> word;)
        w.push_back(word);
    std::string facing = "toward";
    if (!w.empty() && (w.back() == "toward" || w.back() == "away")) {
        facing = w.back();
        w.pop_back();
    }
    float distance = 0.0f;
    if (w.size() >= 2) {
        std::istringstream number(w.back());
        if (!(number >> distance) || !number.eof()) distance = 0.0f;
        w.pop_back();
    }
    if (w.empty() || !(distance > 0.2f && distance <= 100.0f)) {
        why = "needs an object's name, a distance from 0.2 to 100 units and optionally toward or away";
        return false;
    }
    std::string name = w.front();
    for (size_t k = 1; k < w.size(); ++k)
        name += " " + w[k];
    GameObject* player = GameObject::FindWithTag(rpg::kPlayerTag);
    GameObject* target = GameObject::Find(name);
    if (!player || !target) {
        why = !player ? "no player here" : "no object named '" + name + "'";
        return false;
    }
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    Vector3 from = (cam ? cam->transform()->position() : player->transform()->position()) -
                   target->transform()->position();
    from.y = 0.0f;
    from = glm::length(from) > 1e-3f ? glm::normalize(from) : Vector3(0, 0, -1);
    Vector3 at = target->transform()->position() + from * distance;
    at.y = player->transform()->position().y;
    if (Terrain* terrain = Terrain::activeTerrain())
        at.y = terrain->SampleHeight(at) + terrain->transform()->position().y + 0.05f;
    const Vector3 look = facing == "toward" ? -from : from;
    player->transform()->SetPosition(at);
    player->transform()->SetEulerAngles({0.0f, glm::degrees(std::atan2(look.x, look.z)), 0.0f});
    Physics::SyncTransforms();
    if (auto* follow = cam ? cam->GetComponent<FollowCamera>() : nullptr) {
        follow->yaw = glm::degrees(std::atan2(look.x, look.z));
        follow->SnapToTarget();
    }
    return true;
}

// afflict NAME AILMENT N: the fighter NAME (a monster, the player) silenced, stunned or webbed for N
// seconds, or poisoned for N hurts (0.7 s apart), as a monster's bite or blow would do it. A fighter
// that resists the ailment shakes it off, as it would a bite.
bool Afflict(const std::string& rest, std::string& why) {
    // The name may have spaces ("Venom Boar"): the ailment and the seconds are the last words.
    std::istringstream words(rest);
    std::vector<std::string> w;
    for (std::string word; words >> word;)
        w.push_back(word);
    static const std::pair<const char*, int> kAilments[] = {
        {"poison", 0}, {"silence", 1}, {"stun", 2}, {"web", 3}};
    float seconds = 0.0f;
    int ailment = -1;
    if (w.size() >= 3) {
        std::istringstream number(w.back());
        if (!(number >> seconds) || !number.eof()) seconds = 0.0f;
        for (const auto& [word, id] : kAilments)
            if (w[w.size() - 2] == word) ailment = id;
    }
    if (ailment < 0 || !(seconds > 0.0f && seconds <= 600.0f)) {
        why = "needs a fighter's name, poison, silence, stun or web, and a time from 0 to 600";
        return false;
    }
    std::string name = w.front();
    for (size_t k = 1; k + 2 < w.size(); ++k)
        name += " " + w[k];
    GameObject* target = GameObject::Find(name);
    rpg::Combatant* status = target ? rpg::Combatant::Of(target) : nullptr;
    if (!status) {
        why = !target ? "no object named '" + name + "'" : "'" + name + "' is no fighter";
        return false;
    }
    if (status->IsDead()) {
        why = "'" + name + "' has already fallen";
        return false;
    }
    status->ApplyAbnormalStat(ailment, seconds);
    Debug::Log("Script: {} is afflicted ({}) for {} s", name, w[w.size() - 2], seconds);
    return true;
}

} // namespace

void RegisterFreeRoamCommands() {
    ScriptDriver::AddCommand("afflict", "NAME AILMENT N",
                             "silence, stun or web the fighter NAME (a monster, the player) for N seconds, "
                             "or poison it for N hurts, as a monster's bite or blow would",
                             Afflict);
    ScriptDriver::AddCommand("stand-by", "NAME DISTANCE [toward|away]",
                             "stand the free-roam player DISTANCE units from the object NAME, turned toward "
                             "it (or away, so it stands between the player and the camera)",
                             StandBy);
    ScriptDriver::AddCommand("strike", "N",
                             "hit the player for N as a creature's strike would (its defence counts), in a "
                             "mission or a free-roam world",
                             Strike);
}
