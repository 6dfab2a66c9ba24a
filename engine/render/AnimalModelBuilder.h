// AnimalModelBuilder: builds a low-poly animal from primitives (torso, neck, head with snout, ears
// and headgear, jointed legs, tail) in a species' proportions and palette, with an AnimalRig.
#pragma once

#include "engine/render/AnimalSpecies.h"

namespace engine {

class GameObject;
class Transform;

class AnimalModelBuilder {
public:
    // The model's root stands on the ground at the origin of `parent` (or the scene) facing +Z.
    static GameObject* Build(const AnimalSpecies& species, Transform* parent = nullptr);
};

} // namespace engine
