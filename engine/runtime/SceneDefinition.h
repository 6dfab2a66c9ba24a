// SceneDefinition: how a scene is made, registered under its name and build index: an optional
// expensive part run on a worker thread for asynchronous loads, and the build on the main thread.
#pragma once

#include "engine/core/Scene.h"
#include "engine/runtime/AsyncOperation.h"

#include <any>
#include <functional>
#include <string>

namespace engine {

struct SceneDefinition {
    std::string name;
    int buildIndex = -1;
    // Optional expensive part (terrain, navmesh, content), run on a worker thread for async loads.
    // It must not touch engine objects; what it returns is handed to `build`.
    std::function<std::any(LoadProgress&)> prepare;
    // Creates the scene's objects on the main thread.
    std::function<void(Scene&, std::any& prepared)> build;
};

} // namespace engine
