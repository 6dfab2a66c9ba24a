// Resources: templates registered by name, built on first use into the hidden template scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Resources {
public:
    // `build` creates the template's root object (and its children) and returns the root.
    static void Register(const std::string& name, std::function<GameObject*()> build);
    static bool Has(const std::string& name);
    // The template's root, built on the first call; null (with an error logged) if unknown.
    static GameObject* Load(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace engine
