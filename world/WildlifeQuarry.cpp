#include "world/WildlifeQuarry.h"

#include "combat/MissionLink.h"
#include "combat/StatusC.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "world/QuorlSystem.h"

using namespace engine;

namespace Quorl::Example {

void WildlifeQuarry::RegisterMethods(MethodTable& table) {
    table.Add("OnWildlifeDown", &WildlifeQuarry::OnWildlifeDown);
}

void WildlifeQuarry::OnPlaced(const Utility::Placement&) {
    down_ = false;
    QuorlSystem* system = QuorlSystem::Instance.get();
    gameObject()->SetTag(system && system->WildlifeHuntable ? "Enemy" : "AI");
    // What a bite took in its last life is healed: the pool hands out the animal whole.
    if (auto* status = GetComponent<StatusC>()) status->health = status->totalMaxHealth;
}

void WildlifeQuarry::OnWildlifeDown() {
    if (down_) return;
    down_ = true;
    if (QuorlSystem* system = QuorlSystem::Instance.get(); system && system->IsRegistered(gameObject()))
        system->RemoveObjectFromPopulation(gameObject());
    // The population's animals are never a mission's: only a free-roam hunt pays for them.
    if (!MissionLink::Current() && experience > 0)
        if (GameObject* hunter = GameObject::FindWithTag("Player"))
            if (auto* status = hunter->GetComponent<StatusC>(); status && !status->isDead()) {
                status->gainEXP(experience);
                Debug::Log("Hunted a {}: {} experience", gameObject()->name, experience);
            }
    // Its carcass takes its place; a fresh copy stands in for it when the kind is placed again.
    Destroy(gameObject());
}

} // namespace Quorl::Example
