// Engine: the runtime that owns the scenes and runs the frame.
//
// Order within one frame (Tick):
//   1. time; subsystems' FrameBegin (input devices)       5. Update
//   2. Start of every behaviour not yet started;          6. routines, invokes, timed destruction
//      work handed over from other threads (MainThread)   7. LateUpdate; OnGUI; Render
//   3. fixed steps: FixedUpdate, subsystems' FixedStep    8. end-of-frame routines
//      (physics, contacts, triggers), as many as the      9. deferred destruction
//      scaled time allows, capped                        10. a requested scene load
//   4. Start again (objects created in fixed steps)
#pragma once

#include "engine/core/ObjectHost.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/FrameProfile.h"
#include "engine/runtime/SceneDefinition.h"
#include "engine/runtime/SceneHost.h"
#include "engine/runtime/Subsystem.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/TimeState.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class RoutineScheduler;
class InvokeScheduler;

struct EngineOptions {
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    // Asynchronous loads finish their worker step before the next frame, so headless runs and
    // tests see the same frames on every machine. The window turns it off.
    bool deterministicLoads = true;
};

class Engine final : public ObjectHost, public SceneHost {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame of `unscaledDelta` real seconds.
    void Tick(double unscaledDelta);
    // Runs one frame timed by the clock (a steady clock unless one was injected).
    void Frame();
    void SetClock(std::unique_ptr<Clock> clock);
    Clock& clock() { return *clock_; }

    // Calls OnApplicationQuit on every behaviour of the loaded scenes (once).
    void Quit();
    bool hasQuit() const { return quit_; }

    // Subsystems are owned by the engine and called in the order added. The engine adds none
    // itself: the program (and a test fixture) installs the ones it runs with.
    Subsystem* AddSubsystem(std::unique_ptr<Subsystem> subsystem);
    template <class T> T* GetSubsystem() const {
        for (auto& s : subsystems_)
            if (auto p = dynamic_cast<T*>(s.get())) return p;
        return nullptr;
    }

    const EngineOptions& options() const { return options_; }
    void SetDeterministicLoads(bool on) { options_.deterministicLoads = on; }

    // --- scenes ---
    void RegisterScene(SceneDefinition definition) override;
    const SceneDefinition* FindScene(const std::string& name) const override;
    const SceneDefinition* FindScene(int buildIndex) const override;
    int sceneCountInBuildSettings() const override;
    void RequestLoad(const SceneDefinition& definition) override;
    std::shared_ptr<AsyncOperation> RequestLoadAsync(const SceneDefinition& definition) override;
    // Loads a scene right away (outside a frame): the boot path and tests use it.
    void LoadSceneNow(const std::string& name);
    Scene& activeScene() override { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& templateScene() { return *templates_; }
    // The scene that new objects go into: the one being built, else the active scene.
    Scene& creationScene() override;
    Event<Scene*>& sceneLoaded() override { return sceneLoaded_; }
    bool isLoadingScene() const { return building_ != nullptr; }

    // --- templates ---
    void RegisterTemplate(const std::string& name, std::function<GameObject*()> build);
    bool HasTemplate(const std::string& name) const;
    GameObject* LoadTemplate(const std::string& name);
    std::vector<std::string> TemplateNames() const;

    // --- lifecycle plumbing used by GameObject, Behaviour and the object functions ---
    void ComponentAttached(Component* component) override;
    // While deferred, components attached to active objects wait for AwakeHierarchy.
    void BeginDeferAwake() { ++deferAwake_; }
    void EndDeferAwake() { --deferAwake_; }
    void ActivationChanged(GameObject* object, bool nowActive) override;
    void BehaviourEnabledChanged(Behaviour* behaviour) override;
    void QueueDestroy(Object* object, float delay);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void MoveToScene(GameObject* root, Scene& scene) override;
    // Runs Awake and OnEnable for the components of `root`'s hierarchy that are active.
    void AwakeHierarchy(GameObject* root);
    void ForEachLoadedObject(const std::function<bool(GameObject&)>& visit) override;

    // --- routines and invokes of behaviours ---
    Coroutine StartRoutine(Behaviour* owner, Routine routine) override;
    void StopRoutine(uint64_t id) override;
    void StopRoutines(const Behaviour* owner) override;
    void AddInvoke(Behaviour* owner, const std::string& method, float delaySeconds,
                   float periodSeconds) override;
    void CancelInvokes(const Behaviour* owner, const std::string* method) override;
    bool IsInvoking(const Behaviour* owner, const std::string* method) const override;

    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }

    // --- time state read by Time ---
    using TimeState = engine::TimeState;
    TimeState& time() { return time_; }

    // Where each frame's time went (off unless turned on).
    FrameProfile& profile() { return profile_; }

private:
    void RunStarts();
    // Frame phases with a list each; phase p is bit 1 << p of Component::FramePhases.
    enum { kPhaseFixedUpdate = 0, kPhaseUpdate = 1, kPhaseLateUpdate = 2, kPhaseOnGUI = 3, kPhaseCount = 4 };
    template <class F> void ForEachBehaviour(int phase, F&& call);
    void RunOnGUI();
    template <class F> void ForEachSubsystem(F&& call);
    void FlushDestroyed();
    void CompactBehaviours();
    // Puts a behaviour into the phase lists of its class or takes it out, after a change of what
    // makes it runnable: started, enabled, on an active object, not being removed.
    void UpdateRunnable(Behaviour* b);
    // Merges the behaviours that joined a phase list into it in attach order and closes its holes.
    // `calledThrough` is the index of the last entry the running loop has called (npos outside a
    // loop); returns the index the loop goes on from.
    size_t MergePhase(int phase, size_t calledThrough);
    void PerformPendingLoad();
    void UnloadScene(Scene& scene);
    void BuildScene(const SceneDefinition& definition, std::any& prepared);
    void RemoveBehaviour(Behaviour* b);
    void CallDisable(Behaviour* b);
    void CallEnable(Behaviour* b);
    void AwakeComponent(Component* c);

    EngineOptions options_;
    FrameProfile profile_;
    std::unique_ptr<Clock> clock_;
    double lastClock_ = -1.0;
    TimeState time_;
    bool quit_ = false;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::deque<SceneDefinition> sceneDefinitions_; // stable addresses: loads keep pointers
    std::unique_ptr<Scene> active_, persistent_, templates_;
    Scene* building_ = nullptr;
    Event<Scene*> sceneLoaded_;

    struct TemplateEntry {
        std::function<GameObject*()> build;
        Ref<GameObject> root;
    };
    std::map<std::string, TemplateEntry> templateEntries_;

    // Every behaviour of the loaded scenes and templates, in attach order (holes where one was
    // removed, closed when they pile up); OnApplicationQuit walks it.
    std::vector<Behaviour*> behaviours_;
    size_t behaviourHoles_ = 0;
    uint64_t nextOrder_ = 1;

    // One list per frame phase holding only the behaviours it calls: those whose class declares
    // the phase's method and that are runnable. Kept in attach order, which is the order of the
    // calls. Leaving nulls the entry (O(1) through the slot kept in the behaviour); joining goes
    // to `joining` and is merged in by attach order before the next pass, or during a running
    // pass (see ForEachBehaviour).
    struct PhaseList {
        struct Joiner {
            uint64_t order;
            Behaviour* behaviour;
        };
        std::vector<Behaviour*> items;
        std::vector<uint64_t> orders; // attach order of each entry, kept for holes too
        std::vector<Joiner> joining;
        size_t holes = 0;
    };
    PhaseList phases_[kPhaseCount];
    std::vector<Behaviour*> mergeItems_;
    std::vector<uint64_t> mergeOrders_;
    int deferAwake_ = 0;
    std::vector<Handle> startQueue_;
    std::vector<Handle> destroyQueue_;
    struct TimedDestroy {
        Handle object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    const SceneDefinition* pendingLoad_ = nullptr;
    std::shared_ptr<AsyncOperation> pendingAsync_;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
};

template <class F> void Engine::ForEachSubsystem(F&& call) {
    // Index loop: a subsystem may add another while it is being called.
    for (size_t i = 0; i < subsystems_.size(); ++i)
        call(*subsystems_[i]);
}

} // namespace engine
