// PreyCommands: the script commands that set up and check a stalk in a mission run. `place-player`
// stands the player's animal some way off a hunted animal, turned toward it with the cameras
// behind, so a script can then run or creep at it through the input layer; `expect-prey` checks
// whether that animal is calm, fleeing or fighting.
#pragma once

#include <string>

namespace engine {
class GameObject;
}
class PreyAI;

// The living hunted animal named `name` (its template's name, with or without "(Clone)") nearest
// to the player; null when there is none.
PreyAI* FindPrey(const std::string& name);
// "Calm", "Flee" or "Fight".
std::string PreyStateName(const PreyAI& prey);

void RegisterPreyCommands();
