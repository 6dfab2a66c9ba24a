// Sides: who fights whom, by tag. The player and its companions ("Ally") fight "Enemy" objects,
// and enemies fight both.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace rpg {

inline const std::string kPlayerTag = "Player";
inline const std::string kAllyTag = "Ally";
inline const std::string kEnemyTag = "Enemy";

class Sides {
public:
    // Defines the companions' tag (content calls it at start).
    static void RegisterTags();
    // Whether an attack of a character tagged `attackerTag` may strike `target` (or the tagged
    // ancestor it belongs to).
    static bool Opposes(const std::string& attackerTag, const engine::GameObject* target);
    static bool Opposes(const std::string& attackerTag, const std::string& targetTag);
    // The tag of the nearest object from `object` upwards whose tag is not "Untagged".
    static std::string SideOf(const engine::GameObject* object);
};

} // namespace rpg
