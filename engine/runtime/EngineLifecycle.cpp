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
#include <unordered_set>

namespace engine {

namespace {
std::vector<GameObject*> Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    root->VisitSubtree(true, [&](GameObject& go) {
        out.push_back(&go);
        return true;
    });
    return out;
}
} // namespace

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

} // namespace engine
