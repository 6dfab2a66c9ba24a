/*
 * Points the quick load's hook at a static flag on SpawnPlayerC.
 */
#include "content/world/WorldHooks.h"

#include "packages/rpg/SaveLoad.h"
#include "world/SpawnPlayerC.h"

namespace content {

void InstallWorldHooks() {
    rpg::SaveLoad::loadHook = [] { SpawnPlayerC::onLoadGame = true; };
}

} // namespace content
