#include "content/world/WorldHooks.h"

#include "combat/GlobalConditionC.h"
#include "packages/rpg/EventActivator.h"
#include "packages/rpg/SaveLoad.h"
#include "world/SpawnPlayerC.h"

namespace content {

void InstallWorldHooks() {
    rpg::EventActivator::holdHook = [](bool held) {
        GlobalConditionC::freezeAll = held;
        GlobalConditionC::freezeCam = held;
    };
    rpg::SaveLoad::loadHook = [] { SpawnPlayerC::onLoadGame = true; };
}

} // namespace content
