// AnimalCatalog: the species of the game's animals, each with its proportions and palette, and
// the builder of their low-poly models.
#pragma once

#include "content/models/AnimalSpecies.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace content {

class AnimalCatalog {
public:
    static const std::vector<AnimalSpecies>& All();
    // Null for an unknown species.
    static const AnimalSpecies* Find(const std::string& name);
    // The species' model with its rig; an unknown name logs a warning and builds nothing.
    static engine::GameObject* Build(const std::string& name, engine::Transform* parent = nullptr);
};

} // namespace content
