// The free-roam world "Level1": its scene, the travelling player built from the roster animal,
// the monsters, the skill objects of the bought skills, and the pictures of its HUD.
#pragma once

#include "content/SkillNames.h"
#include "content/arena/ArenaContent.h"
#include "engine/core/Transform.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

inline const std::string kLevel1Scene = "Level1";
// The population showcase's arrival point from Level1.
inline const std::string kLevel2ArrivalPoint = "FromLevel1";
// Arrival points in Level1: the default spawn, from the mission's valley, from Level2.
inline const std::string kLevel1DefaultSpawn = "PlayerSpawn1";
inline const std::string kLevel1FromValley = "FromValley";
inline const std::string kLevel1FromLevel2 = "FromLevel2";
inline const std::string kLevel1FromArena = "FromArena";

inline const std::string kThornBoarTemplate = "Thorn Boar";
inline const std::string kCaveBearTemplate = "Cave Bear";
inline const std::string kStoneWolfTemplate = "Stone Wolf";
// A lynx whose bite silences (no skills for a while) and a panther whose bite webs (held fast).
inline const std::string kHexLynxTemplate = "Hex Lynx";
inline const std::string kWebStalkerTemplate = "Web Stalker";
inline const std::string kMonsterPointTag = "MonsterPoint";
// Event variable counting the monsters brought down in Level1; the gate opens at kGateKills.
constexpr int kMonsterKillEvent = 1;
constexpr int kGateKills = 3;
// The skills of the free-roam worlds, by shortcut: the four bought in the menu (the same names as
// there and on the mission's bar) and the companion learned at the pack shrine (the arena's skill).
inline const std::string kFreeRoamSkillNames[] = {kSkillNames[0], kSkillNames[1], kSkillNames[2],
                                                  kSkillNames[3], kSummonWolf};
constexpr int kCompanionShortcut = 4;
// Set once the pack shrine has taught the companion skill.
inline const std::string kCompanionSkillKey = "FreeRoamSpiritWolf";
// Seconds the "You fell" screen shows before the player gets up.
constexpr float kFallScreenSeconds = 2.5f;

inline const std::string kTipTexture = "level1_controls_tip";
inline const std::string kHpFrameTexture = "level1_hp_frame";
inline const std::string kHpBarTexture = "level1_hp_bar";
inline const std::string kMpBarTexture = "level1_mp_bar";
inline const std::string kExpBarTexture = "level1_exp_bar";

// The adventurer template of a roster character's template ("Wolf Character" → "Wolf Adventurer").
std::string AdventurerTemplateOf(const std::string& characterTemplate);

// A portal: a trigger that takes the player to `toScene`'s `spawnPoint`, with its ring and pillars.
engine::GameObject* BuildTeleporterGate(const std::string& name, const engine::Vector3& at,
                                        const std::string& toScene, const std::string& spawnPoint,
                                        glm::vec4 color);

void RegisterLevel1Textures();
void RegisterLevel1Templates(engine::Engine& engine);
void RegisterLevel1Scene(engine::Engine& engine);

} // namespace content
