// GameConditions: the game-wide holds that the package's components set and read: the player's
// object, and the freezes of the whole game, of the player and of the camera.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rpg {

class GameConditions {
public:
    // The player's object; the attack component of an object tagged "Player" puts itself here.
    static inline engine::Ref<engine::GameObject> mainPlayer;
    // The game is held (menus, dialogues, event sequences): no falling damage.
    static inline bool freezeAll = false;
    // The player is held (mounting): no ailments.
    static inline bool freezePlayer = false;
    static inline bool interacting = false;
    static inline bool freezeCam = false;
};

} // namespace rpg
