/*
 * Forwards transform, tag and message requests from a component to the GameObject holding it, and
 * supplies the root method table.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"

namespace engine {

// Copies only the Object base; gameObject_ and destroyQueued_ take their defaults, so a clone
// starts unattached.
Component::Component(const Component& other) : Object(other) {}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(const std::string& t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

void Component::SendMessage(const std::string& method, const std::any& arg) const {
    if (gameObject_) gameObject_->SendMessage(method, arg);
}

const MethodTable& Component::StaticMethods() {
    // A null parent ends the chain that MethodTable::Find walks.
    static const MethodTable table(nullptr);
    return table;
}

const MethodTable& Component::Methods() const {
    return StaticMethods();
}

} // namespace engine
