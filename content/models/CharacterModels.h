// CharacterModels: the look of each playable character (a species variant per roster entry) and
// the model-only templates the menus show, one per roster entry in roster order.
#pragma once

#include "content/models/AnimalSpecies.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

class CharacterModels {
public:
    // The species of each roster entry, in roster order.
    static const std::vector<AnimalSpecies>& All();
    // Name of the menu model template of roster entry `index` ("Menu Model 0", …).
    static std::string TemplateName(int index);
    // Registers one menu model template per roster entry.
    static void RegisterTemplates(engine::Engine& engine);
};

} // namespace content
