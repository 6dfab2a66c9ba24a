// SceneHost: what SceneManager asks of the running engine: the registered scenes, loads at the end of
// the frame (or asynchronous ones), the active scene and the event of a finished load. The engine
// implements it and is the current host while it runs; SceneManager knows no engine, only this.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/SceneDefinition.h"

#include <cassert>
#include <memory>
#include <string>

namespace engine {

class SceneHost {
public:
    virtual ~SceneHost() = default;

    // The running engine.
    static SceneHost& Current() {
        assert(current_ && "no Engine is running");
        return *current_;
    }

    virtual void RegisterScene(SceneDefinition definition) = 0;
    virtual const SceneDefinition* FindScene(const std::string& name) const = 0;
    virtual const SceneDefinition* FindScene(int buildIndex) const = 0;
    virtual int sceneCountInBuildSettings() const = 0;
    virtual void RequestLoad(const SceneDefinition& definition) = 0;
    virtual std::shared_ptr<AsyncOperation> RequestLoadAsync(const SceneDefinition& definition) = 0;
    virtual Scene& activeScene() = 0;
    virtual Event<Scene*>& sceneLoaded() = 0;

protected:
    static void SetCurrent(SceneHost* host) { current_ = host; }

private:
    static inline SceneHost* current_ = nullptr;
};

} // namespace engine
