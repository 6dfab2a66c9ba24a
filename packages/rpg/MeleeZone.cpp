/*
 * Tracks the colliders in a trigger volume and turns them into a list of strike targets on
 * request. The enter and exit callbacks only maintain inside_; side, life and activity are checked
 * in Targets, at the moment of the strike.
 */
#include "packages/rpg/MeleeZone.h"

#include "engine/core/GameObject.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/Sides.h"

#include <algorithm>

using namespace engine;

namespace rpg {

void MeleeZone::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // A collider is listed once, however often its entry is reported.
    for (auto& c : inside_)
        if (c.get() == other) return;
    inside_.push_back(other);
}

void MeleeZone::OnTriggerExit(Collider* other) {
    // Also sweeps out references whose collider no longer exists.
    std::erase_if(inside_, [other](const Ref<Collider>& c) { return !c || c.get() == other; });
}

std::vector<MeleeZone::Target> MeleeZone::Targets(const std::string& attackerTag) const {
    std::vector<Target> out;
    for (const Ref<Collider>& ref : inside_) {
        Collider* c = ref.get();
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        if (!Sides::Opposes(attackerTag, c->gameObject())) continue;
        Combatant* target = Combatant::Of(c->gameObject());
        if (!target || target->IsDead()) continue;
        // A character with several colliders in the zone is still struck once.
        if (std::any_of(out.begin(), out.end(), [&](const Target& t) { return t.combatant == target; }))
            continue;
        // The object is the one carrying the status, which may differ from the collider's own.
        out.push_back({target, target->StatusBehaviour()->gameObject()});
    }
    return out;
}

} // namespace rpg
