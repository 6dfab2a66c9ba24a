// The menu scene's screen templates, one builder file each, registered by name.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content::screens {

inline const std::string kTopPanel = "TopPanel";
inline const std::string kMainMenu = "MainMenu";
inline const std::string kCharacterSelection = "CharacterSelection";
inline const std::string kMapSelection = "MapSelection";
inline const std::string kSettings = "Settings";
inline const std::string kStore = "Store";
inline const std::string kExit = "Exit";
inline const std::string kLoading = "Loading";
inline const std::string kMissionGroupButton = "MissionGroupButton";
inline const std::string kMissionButton = "MissionButton";
inline const std::string kMapButton = "MapButton";

// Canvas sorting orders: screens, then the top panel, then windows opened over both.
constexpr int kScreenOrder = 0;
constexpr int kTopPanelOrder = 10;
constexpr int kWindowOrder = 20;
constexpr int kLoadingOrder = 30;

// Registers every screen template, the menu models and the menu sprites.
void RegisterMenuScreens(engine::Engine& engine);

void RegisterTopPanelScreen(engine::Engine& engine);
void RegisterMainMenuScreen(engine::Engine& engine);
void RegisterCharacterSelectionScreen(engine::Engine& engine);
void RegisterMapSelectionScreen(engine::Engine& engine);
void RegisterSettingsScreen(engine::Engine& engine);
void RegisterStoreScreen(engine::Engine& engine);
void RegisterExitScreen(engine::Engine& engine);
void RegisterLoadingScreen(engine::Engine& engine);

} // namespace content::screens
