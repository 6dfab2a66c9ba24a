// The game's content: scenes, templates and tags, registered with the engine at start.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

// Scene names and build indexes.
inline const std::string kSplashScene = "Splash";
inline const std::string kMainMenuScene = "MainMenu";
inline const std::string kGameplayScene = "Gameplay"; // build index 2, reserved for the mission scene
// The page of every widget and model kind, reached by name only (--scene Showcase).
inline const std::string kShowcaseScene = "Showcase";
// The generated open world with walking, wandering agents, a trigger and a ray scanner (--scene Sandbox).
inline const std::string kSandboxScene = "Sandbox";
// The population showcase: node spawning over several biomes, walked in first person (--scene Level2).
inline const std::string kLevel2Scene = "Level2";
constexpr int kSplashIndex = 0;
constexpr int kMainMenuIndex = 1;
constexpr int kGameplayIndex = 2;

void RegisterAll(engine::Engine& engine);
// Scenes that run on what the menu leaves alive (level model, initialiser, wallets): started
// directly from the command line, the menu comes up first for a moment.
bool StartsOnMenuSurvivors(const std::string& scene);

void RegisterSplashScene(engine::Engine& engine);
void RegisterMainMenuScene(engine::Engine& engine);
void RegisterShowcaseScene(engine::Engine& engine);
void RegisterSandboxScene(engine::Engine& engine);
void RegisterLevel2Scene(engine::Engine& engine);

} // namespace content
