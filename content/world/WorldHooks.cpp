/*
 * A quick load raises SpawnPlayerC::onLoadGame through the load hook, and TakeQuickLoadPlace
 * lowers it as it hands out the saved place, so one load is taken once.
 */
#include "content/world/WorldHooks.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/SceneManager.h"
#include "packages/rpg/SaveLoad.h"
#include "world/SpawnPlayerC.h"

namespace content {

void InstallWorldHooks() {
    rpg::SaveLoad::loadHook = [] { SpawnPlayerC::onLoadGame = true; };
}

bool TakeQuickLoadPlace(engine::Vector3& at) {
    using engine::PlayerPrefs;
    // On false `at` stays untouched and the flag keeps its value.
    if (!SpawnPlayerC::onLoadGame || !rpg::SaveLoad::HasSave()) return false;
    SpawnPlayerC::onLoadGame = false;
    at = {PlayerPrefs::GetFloat("PlayerX"), PlayerPrefs::GetFloat("PlayerY"),
          PlayerPrefs::GetFloat("PlayerZ")};
    return true;
}

} // namespace content
