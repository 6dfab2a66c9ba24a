/*
 * Tracks colliders through trigger enter and exit, and works out on request which damageable parts
 * they belong to. Targets filters at call time, so an object deactivated or a component disabled
 * after entering is skipped while its collider stays listed.
 */
#include "packages/animal/AnimalAttackZone.h"

#include "packages/animal/Damageable.h"

#include <algorithm>

using namespace engine;

namespace animal {

void AnimalAttackZone::OnTriggerEnter(Collider* other) {
    if (!other) return;
    for (auto& c : inside_)
        if (c.get() == other) return;
    inside_.push_back(other);
}

void AnimalAttackZone::OnTriggerExit(Collider* other) {
    // References that no longer resolve are swept out too, since no exit event could match them.
    std::erase_if(inside_, [other](const Ref<Collider>& c) { return !c || c.get() == other; });
}

std::vector<Damageable*> AnimalAttackZone::Targets() const {
    std::vector<Damageable*> out;
    for (const Ref<Collider>& ref : inside_) {
        Collider* c = ref.get();
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        // The struck part may be on the collider's object or on an ancestor (a model's root).
        Damageable* target = nullptr;
        // The climb ends at the first tagged object with an enabled Damageable; a tagged object
        // without one lets it go on.
        for (Transform* t = c->transform(); t && !target; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!go->CompareTag(targetTag)) continue;
            for (auto& component : go->components()) {
                auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                if (behaviour && !behaviour->enabled()) continue;
                if (auto* d = dynamic_cast<Damageable*>(component.get())) {
                    target = d;
                    break;
                }
            }
        }
        // Several colliders of one body lead to the same part, which is listed once.
        if (target && std::find(out.begin(), out.end(), target) == out.end()) out.push_back(target);
    }
    return out;
}

} // namespace animal
