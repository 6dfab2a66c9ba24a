/*
 * Registers the menu's sprites, character models and screen templates in one call, so that
 * builders which load other templates by name can find them when they run later.
 */
#include "content/screens/MenuScreens.h"

#include "content/models/CharacterModels.h"
#include "content/screens/MenuSprites.h"

namespace content::screens {

void RegisterMenuScreens(engine::Engine& engine) {
    MenuSprites::Register();
    CharacterModels::RegisterTemplates(engine);
    RegisterTopPanelScreen(engine);
    RegisterMainMenuScreen(engine);
    RegisterCharacterSelectionScreen(engine);
    RegisterMapSelectionScreen(engine);
    RegisterSettingsScreen(engine);
    RegisterStoreScreen(engine);
    RegisterExitScreen(engine);
    RegisterLoadingScreen(engine);
}

} // namespace content::screens
