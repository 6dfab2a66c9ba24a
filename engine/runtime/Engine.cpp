#include "engine/runtime/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/InvokeScheduler.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/ui/GUI.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {
Engine* g_current = nullptr;

template <class F> void Guarded(const Component* c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        Debug::LogError(fmt::format("{}.{} failed: {}", c->GetTypeName(), what, ex.what()));
    }
}

std::vector<GameObject*> Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    root->VisitSubtree(true, [&](GameObject& go) {
        out.push_back(&go);
        return true;
    });
    return out;
}
} // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    assert(!g_current && "only one Engine may exist at a time");
    g_current = this;
    MainThread::BindToCurrentThread();
    MainThread::Clear();
    clock_ = std::make_unique<SteadyClock>();
    time_.fixedDeltaTime = options_.fixedDeltaTime;
    active_ = std::make_unique<Scene>("Untitled", -1, Scene::Kind::Normal);
    active_->loaded_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent);
    persistent_->loaded_ = true;
    templates_ = std::make_unique<Scene>("Templates", -1, Scene::Kind::Templates);
    routines_ = std::make_unique<RoutineScheduler>();
    invokes_ = std::make_unique<InvokeScheduler>();
    AddSubsystem(std::make_unique<InputSystem>());
}

Engine::~Engine() {
    if (pendingAsync_) {
        pendingAsync_->progress_.cancelled_ = true;
        if (pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
    }
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    UnloadScene(*templates_);
    FlushDestroyed();
    routines_.reset();
    invokes_.reset();
    subsystems_.clear();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no Engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    lastClock_ = -1.0;
}

void Engine::Frame() {
    double now = clock_->Now();
    double dt = lastClock_ < 0 ? 0.0 : now - lastClock_;
    lastClock_ = now;
    Tick(dt);
}

template <class F> void Engine::ForEachSubsystem(F&& call) {
    // Index loop: a subsystem may add another while it is being called.
    for (size_t i = 0; i < subsystems_.size(); ++i)
        call(*subsystems_[i]);
}

Subsystem* Engine::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    subsystems_.push_back(std::move(subsystem));
    return subsystems_.back().get();
}

// ---------------------------------------------------------------- frame

void Engine::Tick(double unscaledDelta) {
    TimeState& t = time_;
    if (pendingAsync_ && pendingAsync_->work_) {
        pendingAsync_->worker_ = std::thread(std::move(pendingAsync_->work_));
        pendingAsync_->work_ = nullptr;
        pendingAsync_->worker_.join();
    }

    // Real time keeps counting through long frames; only the frame's own deltas are clamped.
    t.realtime += std::max(0.0, unscaledDelta);
    unscaledDelta = std::clamp(unscaledDelta, 0.0, double(options_.maximumDeltaTime));
    ++t.frameCount;
    t.unscaledDeltaTime = float(unscaledDelta);
    t.deltaTime = float(unscaledDelta * t.timeScale);
    t.unscaledTime += unscaledDelta;
    t.time += t.deltaTime;

    ForEachSubsystem([&](Subsystem& s) { s.FrameBegin(); });
    RunStarts();
    MainThread::RunPending(t.unscaledTime);

    // Fixed steps: as many as the accumulated scaled time allows, capped so a long frame cannot
    // spiral into ever more catch-up work.
    t.fixedAccumulator += t.deltaTime;
    const float fixedDt = t.fixedDeltaTime;
    const int maxSteps = std::max(1, int(std::ceil(options_.maximumDeltaTime / fixedDt)));
    int steps = 0;
    while (t.fixedAccumulator + 1e-9 >= fixedDt && steps < maxSteps) {
        t.inFixedStep = true;
        t.fixedTime += fixedDt;
        ForEachBehaviour(kPhaseFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
        ForEachSubsystem([&](Subsystem& s) { s.FixedStep(fixedDt); });
        t.inFixedStep = false;
        t.fixedAccumulator -= fixedDt;
        ++steps;
    }
    if (steps == maxSteps && t.fixedAccumulator > fixedDt) t.fixedAccumulator = 0.0;
    RunStarts();

    ForEachBehaviour(kPhaseUpdate, [](Behaviour* b) { b->Update(); });
    routines_->ResumeFrame(t.frameCount, t.time, t.realtime);
    invokes_->Run(t.time);
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].at <= t.time + TimeState::slack) {
            if (Object* o = ObjectRegistry::Resolve(timedDestroys_[i].object)) QueueDestroy(o, 0.0f);
            timedDestroys_.erase(timedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    ForEachBehaviour(kPhaseLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    RunOnGUI();
    ForEachSubsystem([&](Subsystem& s) { s.Render(); });
    routines_->ResumeEndOfFrame();
    ForEachSubsystem([&](Subsystem& s) { s.FrameEnd(); });
    FlushDestroyed();
    PerformPendingLoad();
}

// Each phase walks its own list; a behaviour whose class does not override the phase's method
// drops out of that list after its first call, so idle phases cost nothing.
template <class F> void Engine::ForEachBehaviour(int phase, F&& call) {
    const uint8_t skipBit = uint8_t(1u << phase);
    std::vector<Behaviour*>& list = phaseLists_[phase];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (!(b->skip_ & skipBit)) {
            if (!b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
            Guarded(b, "frame call", [&] { call(b); });
            if (!(b->skip_ & skipBit)) continue;
        }
        list[i] = nullptr;
        b->phaseSlot_[phase] = Behaviour::kNoSlot;
        behavioursDirty_ = true;
    }
}

void Engine::RunOnGUI() {
    GUI::BeginFrame();
    ForEachBehaviour(kPhaseOnGUI, [](Behaviour* b) { b->OnGUI(); });
}

void Engine::RunStarts() {
    std::vector<Handle> queue;
    queue.swap(startQueue_);
    for (Handle h : queue) {
        auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(h));
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
        b->started_ = true;
        Guarded(b, "Start", [&] { b->Start(); });
    }
}

void Engine::Quit() {
    if (quit_) return;
    quit_ = true;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->awoken_ || !b->gameObject_->activeInHierarchy_) continue;
        Guarded(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
}

// ---------------------------------------------------------------- lifecycle

Scene& Engine::creationScene() {
    return building_ ? *building_ : *active_;
}

void Engine::ComponentAttached(Component* component) {
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        b->updateIndex_ = behaviours_.size();
        behaviours_.push_back(b);
        for (int phase = 0; phase < kPhaseCount; ++phase) {
            b->phaseSlot_[phase] = phaseLists_[phase].size();
            phaseLists_[phase].push_back(b);
        }
    }
    ForEachSubsystem([&](Subsystem& s) { s.ComponentAdded(component); });
    GameObject* go = component->gameObject_;
    if (deferAwake_ == 0 && go->activeInHierarchy_) {
        AwakeComponent(component);
        if (auto* b = dynamic_cast<Behaviour*>(component); b && b->enabled_ && !b->enabledCalled_)
            CallEnable(b);
    }
}

void Engine::AwakeComponent(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || b->awoken_) return;
    b->awoken_ = true;
    Guarded(b, "Awake", [&] { b->Awake(); });
}

void Engine::CallEnable(Behaviour* b) {
    if (b->enabledCalled_) return;
    b->enabledCalled_ = true;
    Guarded(b, "OnEnable", [&] { b->OnEnable(); });
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.push_back(b->handle());
    }
}

void Engine::CallDisable(Behaviour* b) {
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    Guarded(b, "OnDisable", [&] { b->OnDisable(); });
}

void Engine::AwakeHierarchy(GameObject* root) {
    std::vector<Handle> order;
    root->VisitSubtree(false, [&](GameObject& go) {
        order.push_back(go.handle());
        return true;
    });
    for (Handle h : order) {
        auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h));
        if (!go || !go->activeInHierarchy_) continue;
        // Index loop: a component's Awake may add components to its own object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            AwakeComponent(c);
            if (!go->activeInHierarchy_) break;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled_) CallEnable(b);
        }
    }
}

void Engine::ActivationChanged(GameObject* go, bool nowActive) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) continue;
        if (nowActive) {
            AwakeComponent(b);
            if (!go->activeInHierarchy_) return;
            if (b->enabled_) CallEnable(b);
        } else {
            CallDisable(b);
            routines_->StopAll(b);
        }
    }
}

void Engine::BehaviourEnabledChanged(Behaviour* b) {
    if (!b->gameObject_ || !b->gameObject_->activeInHierarchy_ || !b->awoken_) return;
    if (b->enabled_)
        CallEnable(b);
    else
        CallDisable(b);
}

void Engine::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        timedDestroys_.push_back(TimedDestroy{object->handle(), time_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying a Transform is not allowed; destroy its GameObject instead");
            return;
        }
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    } else {
        Debug::LogWarning(fmt::format("Destroy: {} is not a scene object", object->GetTypeName()));
        return;
    }
    destroyQueue_.push_back(object->handle());
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more objects; keep going until nothing is queued.
    while (!destroyQueue_.empty()) {
        std::vector<Handle> queue;
        queue.swap(destroyQueue_);
        for (Handle h : queue) {
            Object* o = ObjectRegistry::Resolve(h);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    CompactBehaviours();
}

void Engine::RemoveBehaviour(Behaviour* b) {
    assert(b->updateIndex_ < behaviours_.size() && behaviours_[b->updateIndex_] == b);
    behaviours_[b->updateIndex_] = nullptr;
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        if (b->phaseSlot_[phase] != Behaviour::kNoSlot) phaseLists_[phase][b->phaseSlot_[phase]] = nullptr;
        b->phaseSlot_[phase] = Behaviour::kNoSlot;
    }
    behavioursDirty_ = true;
}

void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    size_t out = 0;
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        b->updateIndex_ = out;
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        auto& list = phaseLists_[phase];
        size_t kept = 0;
        for (Behaviour* b : list) {
            if (!b) continue;
            b->phaseSlot_[phase] = kept;
            list[kept++] = b;
        }
        list.resize(kept);
    }
    behavioursDirty_ = false;
}

void Engine::DestroyGameObjectNow(GameObject* root) {
    std::vector<GameObject*> objects = Subtree(root);
    for (GameObject* go : objects)
        go->destroyQueued_ = true;
    // Children first, last component first: the reverse of creation.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* go = *it;
        for (auto c = go->components_.rbegin(); c != go->components_.rend(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(c->get())) {
                CallDisable(b);
                routines_->StopAll(b);
                invokes_->Cancel(b);
            }
        }
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        for (auto c = (*it)->components_.rbegin(); c != (*it)->components_.rend(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(c->get()); b && b->awoken_)
                Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    root->transform_->Unlink();
    std::unordered_set<GameObject*> doomed(objects.begin(), objects.end());
    for (GameObject* go : objects) {
        for (auto& c : go->components_) {
            ForEachSubsystem([&](Subsystem& s) { s.ComponentRemoved(c.get()); });
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) RemoveBehaviour(b);
        }
    }
    // Objects may have moved scenes while being destroyed; remove each from its own.
    std::unordered_set<Scene*> scenes;
    for (GameObject* go : objects)
        scenes.insert(go->scene_);
    for (Scene* s : scenes) {
        auto& list = s->objects_;
        // Take ownership out first so destructors run after the list is consistent.
        std::vector<std::unique_ptr<GameObject>> dying;
        for (auto& p : list)
            if (doomed.count(p.get())) dying.push_back(std::move(p));
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        dying.clear();
    }
}

void Engine::DestroyComponentNow(Component* component) {
    GameObject* go = component->gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        CallDisable(b);
        routines_->StopAll(b);
        invokes_->Cancel(b);
        if (b->awoken_) Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        RemoveBehaviour(b);
    }
    ForEachSubsystem([&](Subsystem& s) { s.ComponentRemoved(component); });
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        list.erase(it);
    }
}

void Engine::MoveToScene(GameObject* root, Scene& scene) {
    if (root->scene_ == &scene) return;
    Scene* from = root->scene_;
    std::vector<GameObject*> objects = Subtree(root);
    std::unordered_set<GameObject*> moving(objects.begin(), objects.end());
    for (auto& p : from->objects_) {
        if (p && moving.count(p.get())) {
            p->scene_ = &scene;
            scene.objects_.push_back(std::move(p));
        }
    }
    from->objects_.erase(std::remove(from->objects_.begin(), from->objects_.end(), nullptr),
                         from->objects_.end());
}

void Engine::ForEachLoadedObject(const std::function<bool(GameObject&)>& visit) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Index loop: visitors may create objects.
        for (size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject* go = s->objects_[i].get();
            if (go && !go->destroyQueued_ && !visit(*go)) return;
        }
    }
}

// ---------------------------------------------------------------- scenes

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
            try {
                prepared = def->prepare(progress);
            } catch (const std::exception& ex) {
                Debug::LogError(fmt::format("Preparing scene \"{}\" failed: {}", def->name, ex.what()));
            }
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
    // Objects created while the scene is torn down belong to it too; repeat until it is empty.
    for (int pass = 0; pass < 8 && !scene.objects_.empty(); ++pass) {
        std::vector<Handle> roots;
        for (auto& p : scene.objects_)
            if (p && !p->transform_->parent_) roots.push_back(p->handle());
        for (Handle h : roots)
            if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h)); go && go->scene_ == &scene)
                DestroyGameObjectNow(go);
        FlushDestroyed();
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
    try {
        if (definition.build) definition.build(*active_, prepared);
    } catch (const std::exception& ex) {
        Debug::LogError(fmt::format("Building scene \"{}\" failed: {}", definition.name, ex.what()));
    }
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
    try {
        root = it->second.build();
    } catch (const std::exception& ex) {
        Debug::LogError(fmt::format("Building template \"{}\" failed: {}", name, ex.what()));
    }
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
