// The gameplay scene's content: the species of the mission animals and the playable characters,
// the mission sounds, and the templates the mission controller copies (characters, animals and
// their bodies, creatures, the HUD and the popups).
#pragma once

#include "content/models/AnimalSpecies.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class Transform;
class GameObject;
} // namespace engine

namespace content {

inline const std::string kHudTemplate = "GamePlay HUD";
inline const std::string kPausePopupTemplate = "Pause Popup";
inline const std::string kSuccessPopupTemplate = "Success Popup";
inline const std::string kFailurePopupTemplate = "Failure Popup";
inline const std::string kCreatureTemplate = "Forest Brute";
inline const std::string kMinimapTexture = "GameplayMinimap";
// The tag of the points the hunted animals come (and come back) at.
inline const std::string kAnimalSpawnTag = "AnimalSpawn";
// The bars over monsters (free roam, the arena): never wider on screen than this many pixels, and
// hidden nearer the camera than this many units.
constexpr float kEnemyBarMaxPixels = 160.0f;
constexpr float kEnemyBarMinDistance = 1.0f;

inline const std::string kBiteSound = "mission_bite";
inline const std::string kFireSound = "mission_fire";
inline const std::string kBlastSound = "mission_blast";
inline const std::string kStepSound = "walker_step";
// A bite that lands (a thud under the snap) and one that closes on air (a short whoosh).
inline const std::string kBiteHitSound = "mission_bite_hit";
inline const std::string kBiteMissSound = "mission_bite_miss";

// The hunt's guidance sprites: the marker over a hunted animal, the edge arrow and the minimap's
// player (each in kGuideTurns turns, clockwise from pointing up), and the minimap's symbols.
inline const std::string kQuarryMarkerSprite = "hunt_marker";
inline const std::string kMapQuarrySprite = "map_quarry";
inline const std::string kMapCreatureSprite = "map_creature";
inline constexpr int kGuideTurns = 16;
std::string GuideArrowSprite(int turn);
std::string MapPlayerSprite(int turn);
void RegisterHuntSprites();

// Species by name: the animal catalog's, then the ones only missions and the roster use. Null if
// there is none.
const AnimalSpecies* GameplaySpecies(const std::string& name);
// The species' model under `parent`; null (with a warning) for an unknown species.
engine::GameObject* BuildSpeciesModel(const std::string& name, engine::Transform* parent);

// The playable characters: each roster template name with the species its model is built from.
struct PlayableCharacter {
    std::string templateName;
    std::string species;
};
const std::vector<PlayableCharacter>& PlayableCharacters();

void RegisterMissionSounds();
void RegisterMissionAnimalTemplates(engine::Engine& engine);
void RegisterCharacterTemplates(engine::Engine& engine);
void RegisterCreatureTemplates(engine::Engine& engine);
void RegisterHudTemplate(engine::Engine& engine);
void RegisterPopupTemplates(engine::Engine& engine);
void RegisterGameplayScene(engine::Engine& engine);

} // namespace content
