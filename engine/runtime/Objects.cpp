/*
 * Copies object hierarchies, queues destruction and moves objects into the persistent scene. Both
 * Instantiate overloads reject null and hand over to Instantiator::Copy, which works in stages:
 * gather the sources, clone them, relink the transforms, place the root, work out the active
 * flags, then register the components and wake them. The order matters because code run on waking
 * may look at the hierarchy, the placement and the flags, which must be settled by then.
 */
#include "engine/runtime/Objects.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"

#include <unordered_map>

namespace engine {

// Builds copies of object hierarchies for Instantiate.
class Instantiator {
public:
    static GameObject* Copy(GameObject* original, Transform* parent, bool worldPositionStays,
                            const Vector3* position, const Quaternion* rotation) {
        Engine& engine = Engine::current();
        std::vector<GameObject*> sources;
        // The steps below rely on the visiting order: copies.front() is taken as the root, and the
        // active flags need each parent before its children.
        original->VisitSubtree(true, [&](GameObject& go) {
            sources.push_back(&go);
            return true;
        });

        Scene& scene = parent ? *parent->gameObject()->scene() : engine.creationScene();
        // Holds until EndDeferAwake below, once every component of the copy has been registered.
        engine.BeginDeferAwake();
        std::vector<GameObject*> copies;
        std::unordered_map<const GameObject*, size_t> index;
        {
            // Reserve every copy's identity first, so references copied below can point at copies
            // that do not exist yet.
            CloneContext clone;
            for (GameObject* go : sources) {
                clone.Reserve(*go);
                for (auto& c : go->components_)
                    clone.Reserve(*c);
            }
            for (GameObject* go : sources) {
                auto owned = std::unique_ptr<GameObject>(new GameObject(*go));
                GameObject* copy = owned.get();
                // Stays off until the flags are worked out below, when the copy has its new
                // parent.
                copy->activeInHierarchy_ = false;
                index[go] = copies.size();
                copies.push_back(copy);
                scene.Adopt(std::move(owned));
                for (auto& c : go->components_) {
                    std::unique_ptr<Component> cc = c->CloneComponent();
                    cc->gameObject_ = copy;
                    // Points the copy at its own Transform; the hierarchy and placement steps work
                    // through this pointer.
                    if (auto* t = ComponentCast<Transform>(cc.get())) copy->transform_ = t;
                    copy->components_.push_back(std::move(cc));
                }
            }
        }
        // Rebuild the hierarchy inside the copy.
        for (size_t i = 0; i < sources.size(); ++i) {
            Transform* src = sources[i]->transform_;
            Transform* dst = copies[i]->transform_;
            for (Transform* child : src->Children()) {
                // `index` gives the slot of each source's copy. at() throws for an unknown object,
                // so the visit above must have covered every child.
                Transform* childCopy = copies[index.at(child->gameObject())]->transform_;
                childCopy->parent_ = dst;
                dst->AddChild(childCopy);
            }
        }
        GameObject* root = copies.front();
        root->name = original->name + "(Clone)";
        Transform* rt = root->transform_;
        // `rotation` is dereferenced along with `position`, so a caller passes both or neither.
        if (position) {
            // Placement in world space, before any Awake.
            if (parent) {
                rt->parent_ = parent;
                parent->AddChild(rt);
            }
            // Set after the parent is attached, so that the values hold in world space under that
            // parent.
            rt->SetPosition(*position);
            rt->SetRotation(*rotation);
        } else if (parent) {
            // Read before the parent is attached, since the world pose depends on it. Without
            // worldPositionStays the pose is not restored, and the copy's local values apply under
            // the new parent.
            Vector3 p = rt->position();
            Quaternion q = rt->rotation();
            rt->parent_ = parent;
            parent->AddChild(rt);
            if (worldPositionStays) {
                rt->SetPosition(p);
                rt->SetRotation(q);
            }
        }
        // Active flags, then registration, then Awake and OnEnable for the active part.
        bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : scene.isRuntime();
        // Each copy reads its parent's finished flag: under an inactive root, a child with
        // activeSelf_ set still gets false.
        for (GameObject* copy : copies) {
            Transform* p = copy->transform_->parent_;
            bool on = p ? p->gameObject()->activeInHierarchy_ : parentActive;
            copy->activeInHierarchy_ = copy->activeSelf_ && on;
        }
        for (GameObject* copy : copies)
            for (auto& c : copy->components_)
                engine.ComponentAttached(c.get());
        engine.EndDeferAwake();
        // During a scene load, or for an inactive root, nothing is woken here.
        if (root->activeInHierarchy_ && !engine.isLoadingScene()) engine.AwakeHierarchy(root);
        return root;
    }
};

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    return Instantiator::Copy(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    return Instantiator::Copy(original, parent, false, &position, &rotation);
}

// The Instantiate templates use this position to pick the matching component of the copy, which
// works because Copy clones components in list order.
size_t IndexOfComponent(const Component* component) {
    auto& list = component->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == component) return i;
    return 0;
}

// Only queues the object, so it is still there when this returns. Null is ignored.
void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Engine::current().QueueDestroy(object, delaySeconds);
}

void DontDestroyOnLoad(Object* object) {
    // Takes a game object or a component of one; anything else, null included, is ignored.
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    // The whole hierarchy moves by its root, even when `object` is a child deep inside it.
    GameObject* root = go->transform()->root()->gameObject();
    Engine& engine = Engine::current();
    if (root->scene() == &engine.templateScene()) {
        Debug::LogWarning("DontDestroyOnLoad: templates are not scene objects");
        return;
    }
    engine.MoveToScene(root, engine.persistentScene());
}

} // namespace engine
