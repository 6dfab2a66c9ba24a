/*
 * Static access to the scenes held by the current Engine. Loading by name or by build index takes
 * the same path: look up the SceneDefinition, then hand it to the engine as a request, or log an
 * error and leave the current scene alone if there is none. No state is kept here, so each call
 * needs a current engine.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"

namespace engine {

void SceneManager::Register(SceneDefinition definition) {
    Engine::current().RegisterScene(std::move(definition));
}

bool SceneManager::Exists(const std::string& name) {
    return Engine::current().FindScene(name) != nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    return Engine::current().sceneCountInBuildSettings();
}

// An unknown index gives an empty string and logs nothing.
std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    const SceneDefinition* d = Engine::current().FindScene(buildIndex);
    return d ? d->name : std::string();
}

void SceneManager::LoadScene(const std::string& name) {
    if (const SceneDefinition* d = Engine::current().FindScene(name))
        Engine::current().RequestLoad(*d);
    else
        Debug::LogError(fmt::format("Scene \"{}\" cannot be loaded: it is not registered", name));
}

void SceneManager::LoadScene(int buildIndex) {
    if (const SceneDefinition* d = Engine::current().FindScene(buildIndex))
        Engine::current().RequestLoad(*d);
    else
        Debug::LogError(
            fmt::format("Scene with build index {} cannot be loaded: it is not registered", buildIndex));
}

// Returns null for an unknown scene, so callers must check the result before using the operation.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (const SceneDefinition* d = Engine::current().FindScene(name))
        return Engine::current().RequestLoadAsync(*d);
    Debug::LogError(fmt::format("Scene \"{}\" cannot be loaded: it is not registered", name));
    return nullptr;
}

// Follows the same null rule as the overload by name.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (const SceneDefinition* d = Engine::current().FindScene(buildIndex))
        return Engine::current().RequestLoadAsync(*d);
    Debug::LogError(
        fmt::format("Scene with build index {} cannot be loaded: it is not registered", buildIndex));
    return nullptr;
}

Scene& SceneManager::GetActiveScene() {
    return Engine::current().activeScene();
}

Event<Scene*>& SceneManager::sceneLoaded() {
    return Engine::current().sceneLoaded();
}

} // namespace engine
