// SceneManager: scenes registered by name and build index, loaded at the end of a frame.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/SceneDefinition.h"

#include <memory>
#include <string>

namespace engine {

class SceneManager {
public:
    static void Register(SceneDefinition definition);
    static bool Exists(const std::string& name);
    static int sceneCountInBuildSettings();
    static std::string NameOfBuildIndex(int buildIndex);

    // The load takes effect at the end of the current frame; unknown scenes log an error.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();

    // Raised on the main thread after a scene has been built and its objects awoken.
    static Event<Scene*>& sceneLoaded();
};

} // namespace engine
