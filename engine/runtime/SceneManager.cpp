/*
 * Passes scene requests on to the current SceneHost, so callers can register and load scenes
 * without knowing the engine. A load takes two steps: FindScene looks up the name or build index,
 * and the definition it finds goes to RequestLoad or RequestLoadAsync. No state is kept here, and
 * each call needs a running host, which SceneHost::Current asserts.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/SceneHost.h"

namespace engine {

void SceneManager::Register(SceneDefinition definition) {
    SceneHost::Current().RegisterScene(std::move(definition));
}

bool SceneManager::Exists(const std::string& name) {
    return SceneHost::Current().FindScene(name) != nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    return SceneHost::Current().sceneCountInBuildSettings();
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    const SceneDefinition* d = SceneHost::Current().FindScene(buildIndex);
    // An unregistered index gives an empty string and logs nothing, unlike the load calls.
    return d ? d->name : std::string();
}

void SceneManager::LoadScene(const std::string& name) {
    if (const SceneDefinition* d = SceneHost::Current().FindScene(name))
        SceneHost::Current().RequestLoad(*d);
    else
        Debug::LogError(fmt::format("Scene \"{}\" cannot be loaded: it is not registered", name));
}

void SceneManager::LoadScene(int buildIndex) {
    if (const SceneDefinition* d = SceneHost::Current().FindScene(buildIndex))
        SceneHost::Current().RequestLoad(*d);
    else
        Debug::LogError(
            fmt::format("Scene with build index {} cannot be loaded: it is not registered", buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (const SceneDefinition* d = SceneHost::Current().FindScene(name))
        return SceneHost::Current().RequestLoadAsync(*d);
    Debug::LogError(fmt::format("Scene \"{}\" cannot be loaded: it is not registered", name));
    // Reached only when the lookup failed: null means there is no operation to wait on, so callers
    // must test the result before using it.
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (const SceneDefinition* d = SceneHost::Current().FindScene(buildIndex))
        return SceneHost::Current().RequestLoadAsync(*d);
    Debug::LogError(
        fmt::format("Scene with build index {} cannot be loaded: it is not registered", buildIndex));
    return nullptr;
}

Scene& SceneManager::GetActiveScene() {
    return SceneHost::Current().activeScene();
}

Event<Scene*>& SceneManager::sceneLoaded() {
    return SceneHost::Current().sceneLoaded();
}

} // namespace engine
