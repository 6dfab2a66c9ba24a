/*
 * Finds the status responsible for an object by climbing from it through its parents, so a hit on
 * a child part reaches the character that owns it.
 */
#include "packages/rpg/Combatant.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace rpg {

Combatant* Combatant::Of(const engine::GameObject* object) {
    for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (auto& component : t->gameObject()->components()) {
            auto* combatant = dynamic_cast<Combatant*>(component.get());
            if (!combatant) continue;
            auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
            // A disabled status is passed over and the search goes on upwards.
            if (behaviour && !behaviour->enabled()) continue;
            return combatant;
        }
    }
    return nullptr;
}

} // namespace rpg
