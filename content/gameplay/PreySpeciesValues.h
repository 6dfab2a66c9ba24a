// ApplyPreySpecies: a species' wits and pace from the designer's hunt values onto an animal's PreyAI:
// one place for the mission animals, the wildlife and the hunt values edited while the game runs.
#pragma once

#include "content/HuntData.h"

class PreyAI;

namespace engine {
class GameObject;
}

namespace content {

void ApplyPreySpecies(PreyAI& prey, const PreySpecies& species);
// The species of a hunted animal by the name its status carries; null when none matches.
const PreySpecies* SpeciesOf(const engine::GameObject& animal, const HuntData& hunt);

} // namespace content
