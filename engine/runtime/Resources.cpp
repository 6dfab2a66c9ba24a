/*
 * Passes template registration, lookup and loading straight to the current Engine, which holds the
 * templates, so this class keeps no state and an engine must be current first.
 */
#include "engine/runtime/Resources.h"

#include "engine/runtime/Engine.h"

namespace engine {

void Resources::Register(const std::string& name, std::function<GameObject*()> build) {
    Engine::current().RegisterTemplate(name, std::move(build));
}

bool Resources::Has(const std::string& name) {
    return Engine::current().HasTemplate(name);
}

GameObject* Resources::Load(const std::string& name) {
    return Engine::current().LoadTemplate(name);
}

std::vector<std::string> Resources::Names() {
    return Engine::current().TemplateNames();
}

} // namespace engine
