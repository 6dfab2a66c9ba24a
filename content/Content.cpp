/*
 * Prepares an engine for the game in one call: layer names and tags first, then the shared assets,
 * clips, hooks and sounds, and the scenes last. StartsOnMenuSurvivors is a separate test on a
 * scene's name and needs no registration.
 */
#include "content/Content.h"

#include "content/GameAssets.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/arena/ArenaContent.h"
#include "content/audio/InterfaceSounds.h"
#include "content/gameplay/GameplayContent.h"
#include "content/level1/Level1Content.h"
#include "content/models/AnimalRig.h"
#include "content/screens/MenuScreens.h"
#include "content/world/PopulationTemplates.h"
#include "content/world/WorldHooks.h"
#include "engine/core/Tags.h"
#include "engine/runtime/Engine.h"
#include "packages/rpg/Sides.h"

#include <memory>

namespace content {

void RegisterAll(engine::Engine& engine) {
    engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
    engine::LayerMask::SetLayerName(kAnimalLayer, "Animal");
    engine::LayerMask::SetLayerName(kPlayerLayer, "PlayerCharacter");
    rpg::Sides::RegisterTags();
    // A second call keeps the assets already there, so pointers handed out earlier stay good.
    // GameData::Current loads the default folder here if no data was set before.
    if (!GameAssets::Of(engine)) engine.AddSubsystem(std::make_unique<GameAssets>(GameData::Current()));
    AnimalRig::RegisterClips();
    InstallWorldHooks();
    RegisterInterfaceSounds();
    RegisterSplashScene(engine);
    screens::RegisterMenuScreens(engine);
    RegisterMainMenuScene(engine);
    RegisterPopulationTemplates(engine);
    RegisterGameplayScene(engine);
    RegisterLevel1Scene(engine);
    RegisterLevel2Scene(engine);
    RegisterShowcaseScene(engine);
    RegisterSandboxScene(engine);
    RegisterArenaScene(engine);
}

bool StartsOnMenuSurvivors(const std::string& scene) {
    return scene == kGameplayScene || scene == kLevel1Scene || scene == kLevel2Scene || scene == kArenaScene;
}

} // namespace content
