// The combat arena's content: its effects, the fighters and their skills, and the scene.
#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace content {

inline const std::string kArenaScene = "Arena";

// Effects are shared by name: the fighter and skill builders pass these constants to
// Resources::Load, so an effect has to be registered under the same constant.
inline const std::string kPoisonBubbles = "Poison Bubbles";
inline const std::string kStunStars = "Stun Stars";
inline const std::string kWebStrands = "Web Strands";
inline const std::string kSilenceMark = "Silence Mark";
inline const std::string kHitSpark = "Hit Spark";
inline const std::string kExplosionFlash = "Explosion Flash";
inline const std::string kCastGlow = "Cast Glow";
inline const std::string kLandingDust = "Landing Dust";
inline const std::string kLevelUpBurst = "Level Up Burst";
inline const std::string kSplash = "Splash";

// A fighter's name is also a key: the hero and the two monsters load their fallen body as name
// plus " Body", such as "Venom Boar Body", and the kill experience table is searched by the
// monster's name. Renaming a monster here means renaming its entry in the game data too.
inline const std::string kArenaHero = "Arena Tiger";
inline const std::string kVenomBoar = "Venom Boar";
inline const std::string kStormBrute = "Storm Brute";
inline const std::string kSpiritWolf = "Spirit Wolf";
inline const std::string kFireBolt = "Fire Bolt";
inline const std::string kFireBomb = "Fire Bomb";
inline const std::string kSummonWolf = "Summon Wolf";
inline const std::string kWhirlSlash = "Whirl Slash";

void RegisterCombatEffects(engine::Engine& engine);
void RegisterArenaTemplates(engine::Engine& engine);
void RegisterArenaScene(engine::Engine& engine);

} // namespace content
