// TemplateNames: every template named in the designer's data (mission animals, roster characters,
// population records) must be a template the content registered; otherwise the game stops at
// start with the file and the field, instead of accepting a mission that can never be won.
#pragma once

#include "content/GameData.h"

#include <string>

namespace engine {
class Engine;
}

namespace content {

class TemplateNames {
public:
    // False on the first unknown name, with `error` set to "<file>: <field>: no template named …".
    static bool Check(const GameData& data, const engine::Engine& engine, std::string* error);
};

} // namespace content
