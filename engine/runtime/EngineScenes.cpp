// Scene registration and loading (immediate and in the background), and templates.
#include "engine/runtime/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Guarded.h"
#include "engine/runtime/InvokeScheduler.h"
#include "engine/runtime/RoutineScheduler.h"

namespace engine {

void Engine::RegisterScene(SceneDefinition definition) {
    for (auto& d : sceneDefinitions_) {
        if (d.name == definition.name) {
            d = std::move(definition);
            return;
        }
    }
    sceneDefinitions_.push_back(std::move(definition));
}

const SceneDefinition* Engine::FindScene(const std::string& name) const {
    for (auto& d : sceneDefinitions_)
        if (d.name == name) return &d;
    return nullptr;
}

const SceneDefinition* Engine::FindScene(int buildIndex) const {
    if (buildIndex < 0) return nullptr;
    for (auto& d : sceneDefinitions_)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

int Engine::sceneCountInBuildSettings() const {
    int count = 0;
    for (auto& d : sceneDefinitions_)
        if (d.buildIndex >= 0) ++count;
    return count;
}

void Engine::RequestLoad(const SceneDefinition& definition) {
    pendingLoad_ = &definition;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(const SceneDefinition& definition) {
    if (pendingAsync_) {
        pendingAsync_->progress_.cancelled_ = true;
        if (pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
    }
    auto op = std::make_shared<AsyncOperation>(definition.name, definition.buildIndex);
    AsyncOperation* raw = op.get();
    auto prepare = definition.prepare;
    raw->work_ = [raw, prepare] {
        try {
            if (prepare) raw->prepared_data_ = prepare(raw->progress_);
        } catch (const std::exception& ex) {
            raw->error_ = ex.what();
        }
        raw->progress_.Report(1.0f);
        raw->prepared_ = true;
    };
    // Deterministic runs prepare at the start of the next frame and wait for it, so every run sees
    // the same progress on the same frames; otherwise the worker starts now.
    if (!options_.deterministicLoads) {
        raw->worker_ = std::thread(std::move(raw->work_));
        raw->work_ = nullptr;
    }
    pendingAsync_ = op;
    return op;
}

void Engine::LoadSceneNow(const std::string& name) {
    const SceneDefinition* def = FindScene(name);
    if (!def) {
        Debug::LogError(fmt::format("Scene \"{}\" is not registered", name));
        return;
    }
    pendingLoad_ = def;
    PerformPendingLoad();
}

void Engine::PerformPendingLoad() {
    const SceneDefinition* def = nullptr;
    std::any prepared;
    if (pendingLoad_) {
        def = pendingLoad_;
        pendingLoad_ = nullptr;
        if (def->prepare) {
            LoadProgress progress;
            Guarded([&] { return fmt::format("Preparing scene \"{}\"", def->name); },
                    [&] { prepared = def->prepare(progress); });
        }
    } else if (pendingAsync_ && pendingAsync_->prepared_ && pendingAsync_->allowActivation_) {
        auto op = pendingAsync_;
        pendingAsync_.reset();
        if (op->worker_.joinable()) op->worker_.join();
        def = FindScene(op->sceneName_);
        if (!op->error_.empty())
            Debug::LogError(fmt::format("Preparing scene \"{}\" failed: {}", op->sceneName_, op->error_));
        prepared = std::move(op->prepared_data_);
        op->done_ = true;
    }
    if (!def) return;
    UnloadScene(*active_);
    BuildScene(*def, prepared);
    // Objects that destroyed themselves while the scene woke (duplicate singletons) go now, before
    // they could start.
    FlushDestroyed();
}

void Engine::UnloadScene(Scene& scene) {
    ForEachSubsystem([&](Subsystem& s) { s.SceneUnloading(scene); });
    // The routines of the scene's behaviours end in one pass, rather than in one scan of every
    // routine per behaviour destroyed below.
    routines_->StopAllOwnedBy([&](Handle owner) {
        auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(owner));
        return b && b->gameObject() && b->gameObject()->scene() == &scene;
    });
    // Objects created while the scene is torn down belong to it too; repeat until it is empty.
    for (int pass = 0; pass < 8 && !scene.objects_.empty(); ++pass) {
        std::vector<Handle> roots;
        for (auto& p : scene.objects_)
            if (p && !p->transform_->parent_) roots.push_back(p->handle());
        for (Handle h : roots)
            if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h)); go && go->scene_ == &scene)
                DestroyGameObjectNow(go);
        FlushDestroyed();
        scene.Compact(true);
    }
    CompactBehaviours();
    scene.loaded_ = false;
}

void Engine::BuildScene(const SceneDefinition& definition, std::any& prepared) {
    auto scene = std::make_unique<Scene>(definition.name, definition.buildIndex, Scene::Kind::Normal);
    Scene* previousBuilding = building_;
    building_ = scene.get();
    ++deferAwake_;
    // The new scene becomes active before its build runs, so lookups made by builders see it.
    active_ = std::move(scene);
    active_->loaded_ = true;
    Guarded([&] { return fmt::format("Building scene \"{}\"", definition.name); },
            [&] {
                if (definition.build) definition.build(*active_, prepared);
            });
    --deferAwake_;
    building_ = previousBuilding;
    // Every component of the scene wakes before any of them starts; that includes objects the build
    // moved to the persistent scene (waking is idempotent for the ones already there).
    std::vector<Handle> roots;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& p : s->objects_)
            if (p && !p->transform_->parent_) roots.push_back(p->handle());
    for (Handle h : roots)
        if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h))) AwakeHierarchy(go);
    Debug::Log(fmt::format("Scene loaded: {} (build index {})", active_->name(), active_->buildIndex()));
    ForEachSubsystem([&](Subsystem& s) { s.SceneLoaded(*active_); });
    sceneLoaded_.Invoke(active_.get());
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(const std::string& name, std::function<GameObject*()> build) {
    templateEntries_[name] = TemplateEntry{std::move(build), nullptr};
}

bool Engine::HasTemplate(const std::string& name) const {
    return templateEntries_.count(name) > 0;
}

GameObject* Engine::LoadTemplate(const std::string& name) {
    auto it = templateEntries_.find(name);
    if (it == templateEntries_.end()) {
        Debug::LogError(fmt::format("Resources: no template named \"{}\"", name));
        return nullptr;
    }
    if (GameObject* built = it->second.root.get()) return built;
    Scene* previousBuilding = building_;
    building_ = templates_.get();
    ++deferAwake_;
    GameObject* root = nullptr;
    Guarded([&] { return fmt::format("Building template \"{}\"", name); },
            [&] { root = it->second.build(); });
    --deferAwake_;
    building_ = previousBuilding;
    it->second.root = root;
    return root;
}

std::vector<std::string> Engine::TemplateNames() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : templateEntries_)
        out.push_back(name);
    return out;
}

} // namespace engine
