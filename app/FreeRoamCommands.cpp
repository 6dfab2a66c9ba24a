#include "app/FreeRoamCommands.h"

#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "levels/GamePlay.h"
#include "packages/creature/PlayerHealth.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/DamagePopup.h"
#include "packages/rpg/Sides.h"

#include <sstream>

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

} // namespace

void RegisterFreeRoamCommands() {
    ScriptDriver::AddCommand("strike", "N",
                             "hit the player for N as a creature's strike would (its defence counts), in a "
                             "mission or a free-roam world",
                             Strike);
}
