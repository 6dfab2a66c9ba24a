/*
 * Creates scene objects, attaches their components, spreads activation down the hierarchy,
 * delivers messages by method name and finds objects by name, path or tag. An object owns its
 * components through components_, while transform_ is a plain pointer to one of them. Activation
 * and messages run callbacks that may destroy objects, so both collect handles first and resolve
 * each one just before use. Searches go through detail::ForEachLoadedObject, which visits nothing
 * when there is no current ObjectHost, so they then come back empty.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectHost.h"
#include "engine/core/Scene.h"
#include "engine/core/Tags.h"
#include "engine/platform/Debug.h"

#include <cassert>
#include <sstream>

namespace engine {

GameObject::GameObject(const std::string& objectName, Scene* scene) : Object(objectName), scene_(scene) {
    // A new object has activeSelf_ true and no parent yet, so the scene's runtime state alone
    // decides.
    activeInHierarchy_ = scene_ && scene_->isRuntime();
}

// Scene, transform and components are left empty and activeInHierarchy_ starts false, so the copy
// is unusable until its creator fills them in.
GameObject::GameObject(const GameObject& other)
    : Object(other), tag_(other.tag_), layer_(other.layer_), activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() {
    // Components go last-added first; none of them may reach siblings from a destructor.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(const std::string& objectName, Transform* parent) {
    // A child joins its parent's scene; only a root needs a current ObjectHost to name one.
    Scene& scene = parent ? *parent->gameObject()->scene_ : ObjectHost::Required().creationScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(objectName, &scene));
    GameObject* go = owned.get();
    scene.Adopt(std::move(owned));
    // Must precede any parenting, activation or subtree walk, since those dereference transform_
    // unchecked.
    go->AddComponent<Transform>();
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

bool GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    if (auto* t = ComponentCast<Transform>(raw)) {
        if (transform_) {
            Debug::LogError(fmt::format("{} already has a Transform", name));
            assert(false && "the object already has a Transform");
            return false;
        }
        transform_ = t;
    }
    components_.push_back(std::move(component));
    // Told last, once the component is in the list with gameObject_ set, so the host sees it fully
    // attached.
    if (ObjectHost* host = ObjectHost::current()) host->ComponentAttached(raw);
    return true;
}

void GameObject::SetTag(const std::string& t) {
    if (!Tags::IsDefined(t)) {
        Debug::LogError(fmt::format("Tag \"{}\" is not defined (object {})", t, name));
        return;
    }
    tag_ = t;
}

void GameObject::SetLayer(int l) {
    if (l < 0 || l > 31) {
        Debug::LogError(fmt::format("Layer {} is out of range 0..31 (object {})", l, name));
        return;
    }
    layer_ = l;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    // A root has no parent flag to inherit, so it counts as under an active parent only in a
    // runtime scene.
    RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_
                                    : (scene_ && scene_->isRuntime()));
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Flags first for the whole subtree, then the calls, so OnEnable sees a consistent hierarchy.
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
    while (!stack.empty()) {
        auto [go, parentOn] = stack.back();
        stack.pop_back();
        bool now = go->activeSelf_ && parentOn;
        // Descendants depend on this flag and their own activeSelf_, so an unchanged flag ends the
        // walk here. If A is switched off and its child B was already off, nothing below B is
        // visited.
        if (now == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = now;
        changed.emplace_back(go, now);
        // Pushed last to first so that they pop first to last; parents are therefore notified
        // before their children.
        for (int i = go->transform_->childCount() - 1; i >= 0; --i)
            stack.emplace_back(go->transform_->GetChild(i)->gameObject(), now);
    }
    ObjectHost* host = ObjectHost::current();
    if (!host) return;
    std::vector<Handle> handles;
    for (auto& [go, now] : changed)
        handles.push_back(go->handle());
    for (size_t i = 0; i < changed.size(); ++i) {
        auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(handles[i]));
        // An earlier callback may have destroyed this object or flipped its flag again; the
        // recorded change is then stale and is dropped.
        if (go && go->activeInHierarchy_ == changed[i].second) host->ActivationChanged(go, changed[i].second);
    }
}

void GameObject::SendMessage(const std::string& method, const std::any& arg) const {
    if (!activeInHierarchy_) return;
    // A receiver may add or remove components, which would break a loop over components_ itself.
    // Components added during the call don't get this message.
    std::vector<Handle> receivers;
    for (auto& c : components_)
        receivers.push_back(c->handle());
    for (Handle h : receivers) {
        auto* c = static_cast<Component*>(ObjectRegistry::Resolve(h));
        if (!c) continue;
        if (const MethodTable::Thunk* thunk = c->Methods().Find(method)) (*thunk)(*c, arg);
    }
}

void GameObject::BroadcastMessage(const std::string& method, const std::any& arg) const {
    std::vector<Handle> objects;
    VisitSubtree(false, [&](GameObject& go) {
        objects.push_back(go.handle());
        return true;
    });
    // SendMessage checks the active flag again, so an object switched off by an earlier receiver
    // is skipped.
    for (Handle h : objects)
        if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(h))) go->SendMessage(method, arg);
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) return FindByPath(nameOrPath, false);
    GameObject* found = nullptr;
    detail::ForEachLoadedObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.name == nameOrPath) found = &go;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    GameObject* found = nullptr;
    detail::ForEachLoadedObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.tag_ == t) found = &go;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    detail::ForEachLoadedObject([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.tag_ == t) out.push_back(&go);
        return true;
    });
    return out;
}

GameObject* FindByPath(const std::string& path, bool includeInactive) {
    std::string p = path;
    if (!p.empty() && p.front() == '/') p.erase(0, 1);
    size_t slash = p.find('/');
    // "/Canvas/TopPanel/btnStore" loses its leading slash, giving slash = 6, root "Canvas" and
    // remainder "TopPanel/btnStore". Without a slash, npos makes the whole text the root name.
    std::string rootName = p.substr(0, slash);
    GameObject* found = nullptr;
    detail::ForEachLoadedObject([&](GameObject& go) {
        if (go.transform()->parent() || go.name != rootName) return true;
        if (!includeInactive && !go.activeInHierarchy()) return true;
        if (slash == std::string::npos) {
            found = &go;
            return false;
        }
        Transform* t = go.transform()->Find(p.substr(slash + 1));
        if (t && (includeInactive || t->gameObject()->activeInHierarchy())) {
            found = t->gameObject();
            return false;
        }
        // Several roots may share a name, so a failed match under one moves on to the next.
        return true;
    });
    return found;
}

namespace detail {
void ForEachLoadedObject(const std::function<bool(GameObject&)>& visit) {
    if (ObjectHost* host = ObjectHost::current()) host->ForEachLoadedObject(visit);
}
} // namespace detail

} // namespace engine
