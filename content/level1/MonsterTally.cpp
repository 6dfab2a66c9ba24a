/*
 * Handles a monster's death in one step: the handler, bound by name, raises a shared counter and
 * may then create a separate object that carries the respawn settings.
 */
#include "content/level1/MonsterTally.h"

#include "combat/GlobalConditionC.h"
#include "combat/RespawnMonsterC.h"
#include "content/level1/Level1Content.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"

using namespace engine;

namespace content {

void MonsterTally::RegisterMethods(MethodTable& table) {
    table.Add("OnMonsterDown", &MonsterTally::OnMonsterDown);
}

void MonsterTally::OnMonsterDown() {
    // An id outside the array counts nothing and logs 0, but the respawn below still goes ahead.
    if (eventId >= 0 && eventId < GlobalConditionC::kEventCount)
        GlobalConditionC::eventVar[size_t(eventId)] += 1;
    Debug::Log("{} is down ({} so far)", gameObject()->name,
               eventId >= 0 && eventId < GlobalConditionC::kEventCount
                   ? GlobalConditionC::eventVar[size_t(eventId)]
                   : 0);
    // A name that Resources doesn't know is treated like an empty one: no respawner is made.
    if (respawnTemplate.empty() || !Resources::Has(respawnTemplate)) return;
    // The respawner picks one of the monster points and removes itself once the monster is back.
    GameObject* again = GameObject::Create(gameObject()->name + " Respawner");
    auto* respawner = again->AddComponent<RespawnMonsterC>();
    respawner->enemy = Resources::Load(respawnTemplate);
    respawner->pointName = kMonsterPointTag;
    respawner->delay = respawnDelay;
    respawner->randomPoint = 4.0f;
}

} // namespace content
