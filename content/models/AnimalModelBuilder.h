// AnimalModelBuilder: builds a low-poly animal from primitives (torso, neck, head with snout, ears
// and headgear, jointed legs, tail) in a species' proportions and palette, with an AnimalRig.
#pragma once

#include "content/models/AnimalSpecies.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

class AnimalModelBuilder {
public:
    // The model's root stands on the ground at the origin of `parent` (or the scene) facing +Z.
    static engine::GameObject* Build(const AnimalSpecies& species, engine::Transform* parent = nullptr);
};

} // namespace content
