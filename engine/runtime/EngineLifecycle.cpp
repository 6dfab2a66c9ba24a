// Object lifecycle: Awake, OnEnable/OnDisable, deferred destruction, moves between scenes.
#include "engine/runtime/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Guarded.h"
#include "engine/runtime/InvokeScheduler.h"
#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Collects raw pointers, so the list stays valid only while no object in it is deleted; a caller
// that runs callbacks before using it depends on deletion being deferred.
std::vector<GameObject*> Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    root->VisitSubtree(true, [&](GameObject& go) {
        out.push_back(&go);
        return true;
    });
    return out;
}
} // namespace

// While BuildScene or LoadTemplate runs, building_ redirects new objects to the scene under
// construction, which for templates is the templates scene; otherwise they go to the active one.
Scene& Engine::creationScene() {
    return building_ ? *building_ : *active_;
}

// Registers the component first and wakes it last, so subsystems know it before its Awake runs.
// While deferAwake_ is above zero nothing wakes here; BuildScene wakes the finished hierarchy
// later through AwakeHierarchy.
void Engine::ComponentAttached(Component* component) {
    if (auto* b = component->AsBehaviour()) {
        b->listIndex_ = uint32_t(behaviours_.size());
        behaviours_.push_back(b);
        // The order number only grows and is never reused here, so it keeps attach order stable
        // even after list positions shift; the phase lists are sorted by it.
        b->order_ = nextOrder_++;
        b->phases_ = b->FramePhases();
    }
    ForEachSubsystem([&](Subsystem& s) { s.ComponentAdded(component); });
    GameObject* go = component->gameObject_;
    if (deferAwake_ == 0 && go->activeInHierarchy_) {
        AwakeComponent(component);
        if (auto* b = component->AsBehaviour(); b && b->enabled_ && !b->enabledCalled_) CallEnable(b);
    }
}

void Engine::AwakeComponent(Component* c) {
    auto* b = c->AsBehaviour();
    if (!b || b->awoken_) return;
    // Set before the call, so a nested attempt to wake the same behaviour from inside its own
    // Awake returns at once and Awake runs at most once.
    b->awoken_ = true;
    Guarded(b, "Awake", [&] { b->Awake(); });
}

// enabledCalled_ pairs the callbacks: OnEnable cannot run twice without an OnDisable between, and
// CallDisable does nothing unless OnEnable was called.
void Engine::CallEnable(Behaviour* b) {
    if (b->enabledCalled_) return;
    b->enabledCalled_ = true;
    Guarded(b, "OnEnable", [&] { b->OnEnable(); });
    // Start waits for RunStarts, which clears startQueued_. A behaviour found disabled there is
    // dropped from the queue, and since started_ is still false, its next CallEnable queues it
    // again.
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
    // Handles rather than pointers, because an Awake or OnEnable may destroy objects or change the
    // hierarchy; each one is resolved and checked for activity again when its turn comes.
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
            // An Awake can deactivate its own object. The remaining components then stay asleep,
            // and ActivationChanged wakes them when the object becomes active.
            if (!go->activeInHierarchy_) break;
            if (auto* b = c->AsBehaviour(); b && b->enabled_) CallEnable(b);
        }
    }
}

void Engine::ActivationChanged(GameObject* go, bool nowActive) {
    // The phase lists follow the flags at once, before any OnEnable or OnDisable runs.
    for (auto& c : go->components_)
        if (auto* b = c->AsBehaviour()) UpdateRunnable(b);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        auto* b = c->AsBehaviour();
        if (!b) continue;
        if (nowActive) {
            AwakeComponent(b);
            // Awake may have switched the object off again, in which case enabling this component
            // or waking the later ones would be out of date.
            if (!go->activeInHierarchy_) return;
            if (b->enabled_) CallEnable(b);
        } else {
            CallDisable(b);
            routines_->StopAll(b);
        }
    }
}

void Engine::BehaviourEnabledChanged(Behaviour* b) {
    UpdateRunnable(b);
    // A behaviour that has not awoken only keeps its new flag; the code that wakes it later reads
    // enabled_ and decides then whether to call OnEnable.
    if (!b->gameObject_ || !b->gameObject_->activeInHierarchy_ || !b->awoken_) return;
    if (b->enabled_)
        CallEnable(b);
    else
        CallDisable(b);
}

void Engine::QueueDestroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // Delays count in scaled time: at time 10 a delay of 2.5 falls due at 12.5. Tick then
        // calls back with delay 0. destroyQueued_ stays unset meanwhile, so an immediate destroy
        // can still come first.
        timedDestroys_.push_back(TimedDestroy{object->handle(), time_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (ComponentCast<Transform>(c)) {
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
        // The batch is swapped out because the callbacks below may push to destroyQueue_ while it
        // is being walked; those additions form the next batch.
        std::vector<Handle> queue;
        queue.swap(destroyQueue_);
        for (Handle h : queue) {
            Object* o = ObjectRegistry::Resolve(h);
            // The object may already be gone, for example a component queued after its own
            // GameObject in the same batch.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    CompactBehaviours();
}

// Keeps the phase lists in step with the flags. Call it after any change to one of the inputs
// below; only an actual change of the result touches the lists.
void Engine::UpdateRunnable(Behaviour* b) {
    const bool runnable =
        !b->retired_ && b->started_ && b->enabled_ && b->gameObject_ && b->gameObject_->activeInHierarchy_;
    if (runnable == b->runnable_) return;
    b->runnable_ = runnable;
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        if (!(b->phases_ & (1u << phase))) continue;
        PhaseList& list = phases_[phase];
        if (runnable) {
            // Newcomers wait in a separate list, so items is not reallocated under a running
            // ForEachBehaviour pass. The slot stores the flag bit plus the index: the fourth
            // joiner gets kJoiningSlot | 3.
            b->phaseSlot_[phase] = Behaviour::kJoiningSlot | uint32_t(list.joining.size());
            list.joining.push_back({b->order_, b});
            continue;
        }
        const uint32_t slot = b->phaseSlot_[phase];
        if (slot & Behaviour::kJoiningSlot) {
            // The joining list is sorted when merged, so its order does not matter here.
            const uint32_t at = slot & ~Behaviour::kJoiningSlot;
            list.joining[at] = list.joining.back();
            // The last joiner now sits in the freed place and takes over its slot value. If b was
            // itself the last, this write is harmless, as its slot is reset to kNoSlot below.
            list.joining[at].behaviour->phaseSlot_[phase] = slot;
            list.joining.pop_back();
        } else {
            assert(slot < list.items.size() && list.items[slot] == b);
            // A hole instead of an erase keeps every other index valid for a pass in progress. The
            // matching entry in orders stays, so the order numbers remain sorted across holes.
            list.items[slot] = nullptr;
            ++list.holes;
        }
        b->phaseSlot_[phase] = Behaviour::kNoSlot;
    }
}

// Merges the joiners into the phase list and returns the index where the running pass should
// continue. calledThrough is the index of the last behaviour called, or size_t(-1) when no pass
// has begun.
size_t Engine::MergePhase(int phase, size_t calledThrough) {
    PhaseList& list = phases_[phase];
    auto& joining = list.joining;
    std::sort(joining.begin(), joining.end(),
              [](const PhaseList::Joiner& a, const PhaseList::Joiner& b) { return a.order < b.order; });
    const size_t n = list.items.size();
    // Rebuild once holes make up at least an eighth of the list: with 16 entries, one hole is
    // tolerated and two trigger it.
    const bool manyHoles = list.holes > 0 && list.holes * 8 >= n;

    // The usual case: behaviours that have just started are newer than every entry; append them.
    if (!manyHoles && (n == 0 || joining.empty() || joining.front().order > list.orders.back())) {
        for (const PhaseList::Joiner& j : joining) {
            j.behaviour->phaseSlot_[phase] = uint32_t(list.items.size());
            list.items.push_back(j.behaviour);
            list.orders.push_back(j.order);
        }
        joining.clear();
        return calledThrough == size_t(-1) ? 0 : calledThrough + 1;
    }

    // Indices shift in the rebuild, so the position is remembered as an order number; it can be
    // read even if the behaviour just called has become a hole.
    const uint64_t calledOrder = calledThrough == size_t(-1) ? 0 : list.orders[calledThrough];
    mergeItems_.clear();
    mergeOrders_.clear();
    mergeItems_.reserve(n - list.holes + joining.size());
    mergeOrders_.reserve(n - list.holes + joining.size());
    size_t next = 0;
    size_t a = 0, j = 0;
    for (;;) {
        while (a < n && !list.items[a])
            ++a;
        const bool haveOld = a < n, haveNew = j < joining.size();
        if (!haveOld && !haveNew) break;
        const size_t out = mergeItems_.size();
        Behaviour* b;
        uint64_t order;
        if (haveOld && (!haveNew || list.orders[a] < joining[j].order)) {
            b = list.items[a];
            order = list.orders[a];
            if (a != out) b->phaseSlot_[phase] = uint32_t(out);
            ++a;
        } else {
            b = joining[j].behaviour;
            order = joining[j].order;
            b->phaseSlot_[phase] = uint32_t(out);
            ++j;
        }
        mergeItems_.push_back(b);
        mergeOrders_.push_back(order);
        // Example: orders 1, 3, 7 with 3 just called. Joiner 4 gives 1, 3, 4, 7 and next = 2, so 4
        // runs in this pass. Joiner 2 gives 1, 2, 3, 7 and next = 3, so 2 waits for the next pass.
        if (order <= calledOrder) next = out + 1;
    }
    list.items.swap(mergeItems_);
    list.orders.swap(mergeOrders_);
    joining.clear();
    list.holes = 0;
    return next;
}

void Engine::RemoveBehaviour(Behaviour* b) {
    assert(b->listIndex_ < behaviours_.size() && behaviours_[b->listIndex_] == b);
    behaviours_[b->listIndex_] = nullptr;
    b->listIndex_ = Behaviour::kNoSlot;
    ++behaviourHoles_;
    // retired_ must be set before UpdateRunnable, which then takes b out of its phase lists and
    // can never put it back.
    b->retired_ = true;
    UpdateRunnable(b);
}

void Engine::CompactBehaviours() {
    for (Scene* s : {active_.get(), persistent_.get(), templates_.get()})
        s->Compact(false);
    // Compacting costs a full walk, so it waits until an eighth of the list is holes: of 80
    // entries, 9 holes are left alone and 10 are removed.
    if (behaviourHoles_ == 0 || behaviourHoles_ * 8 < behaviours_.size()) return;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b) continue;
        if (out != i) b->listIndex_ = uint32_t(out);
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    behaviourHoles_ = 0;
}

// Runs all OnDisable calls of the subtree, then all OnDestroy calls, then unregisters everything,
// and only then frees memory, so the callbacks still find every object of the subtree allocated.
void Engine::DestroyGameObjectNow(GameObject* root) {
    std::vector<GameObject*> objects = Subtree(root);
    // Marking the whole subtree makes QueueDestroy ignore requests for these objects from the
    // callbacks below, and hides them from ForEachLoadedObject.
    for (GameObject* go : objects)
        go->destroyQueued_ = true;
    // Children first, last component first: the reverse of creation.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* go = *it;
        for (auto c = go->components_.rbegin(); c != go->components_.rend(); ++c) {
            if (auto* b = (*c)->AsBehaviour()) {
                CallDisable(b);
                routines_->StopAll(b);
                invokes_->Cancel(b);
            }
        }
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        for (auto c = (*it)->components_.rbegin(); c != (*it)->components_.rend(); ++c) {
            if (auto* b = (*c)->AsBehaviour(); b && b->awoken_)
                Guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    root->transform_->Unlink();
    for (GameObject* go : objects) {
        for (auto& c : go->components_) {
            ForEachSubsystem([&](Subsystem& s) { s.ComponentRemoved(c.get()); });
            if (auto* b = c->AsBehaviour()) RemoveBehaviour(b);
        }
    }
    // Each object leaves its own scene (objects may have moved while being destroyed) in O(1);
    // the destructors run, children first, once every list is consistent.
    std::vector<std::unique_ptr<GameObject>> dying;
    dying.reserve(objects.size());
    for (GameObject* go : objects)
        dying.push_back(go->scene_->Release(go));
    while (!dying.empty())
        dying.pop_back();
}

void Engine::DestroyComponentNow(Component* component) {
    GameObject* go = component->gameObject_;
    if (auto* b = component->AsBehaviour()) {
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
        // Ownership is taken out before the erase, so the destructor runs at the end of this
        // block, when the component list no longer contains the entry.
        std::unique_ptr<Component> dying = std::move(*it);
        list.erase(it);
    }
}

void Engine::MoveToScene(GameObject* root, Scene& scene) {
    if (root->scene_ == &scene) return;
    Scene* from = root->scene_;
    std::vector<GameObject*> objects = Subtree(root);
    // In creation order, as they were in the old scene.
    std::erase_if(objects, [&](GameObject* go) { return go->scene_ != from; });
    std::sort(objects.begin(), objects.end(),
              [](const GameObject* a, const GameObject* b) { return a->sceneSlot_ < b->sceneSlot_; });
    for (GameObject* go : objects)
        scene.Adopt(from->Release(go));
    from->Compact(false);
}

// Visits the active scene, then the persistent one, but not the templates. A visitor that returns
// false ends the whole walk, and objects appended during it are visited too.
void Engine::ForEachLoadedObject(const std::function<bool(GameObject&)>& visit) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Index loop: visitors may create objects.
        for (size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject* go = s->objects_[i].get();
            if (go && !go->destroyQueued_ && !visit(*go)) return;
        }
    }
}

} // namespace engine
