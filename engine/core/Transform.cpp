/*
 * Computes world placement on demand from local position, rotation and scale by walking up the
 * parent chain; no world value is cached. World setters convert back into the parent's space, and
 * setters call Touch so that readers can compare stamps. Unlink leaves null holes in the parent's
 * child list, and Children closes them before the list is read. SetParent ties these together with
 * scene membership and the active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectHost.h"
#include "engine/core/Scene.h"
#include "engine/platform/Debug.h"

#include <algorithm>
#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Copies the local placement only: parent and children start empty, so the copy has to be linked
// into a hierarchy separately.
Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::localEulerAngles() const {
    return Mathf::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Mathf::Euler(degrees);
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applies right to left: scale, rotation, translation, then the parent's matrix.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies per axis and ignores the rotations in between, so the result is only approximate for
// a rotated child under a non-uniformly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::eulerAngles() const {
    return Mathf::ToEuler(rotation());
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(p, 1.0f)) : p;
    Touch();
}

void Transform::SetRotation(const Quaternion& q) {
    // World is parent * local, so local is inverse(parent) * world; normalizing keeps rounding
    // errors from building up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Mathf::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    Quaternion r = Mathf::Euler(eulerDegrees);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left for world axes.
        localRotation_ = glm::normalize(localRotation_ * r);
        Touch();
    } else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
    // Swings the offset from the pivot: around the origin, 90 degrees about Y takes (1, 0, 0) to
    // (0, 0, -1).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // This close to the target there is no usable direction to normalize, so the rotation is left
    // as it was.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Within about 0.8 degrees of the up axis the roll is undefined, so Z stands in as up. With
    // the default up, a target straight above gives a dot of 1 and lands here.
    Vector3 up = std::fabs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? Vector3(0, 0, 1) : worldUp;
    SetRotation(glm::quatLookAtLH(dir, up));
}

// All stamps come from one counter, so the maximum is the latest change: a child at 7 under a
// parent at 12 gives 12.
uint64_t Transform::hierarchyChangeStamp() const {
    uint64_t newest = changeStamp_;
    for (const Transform* t = parent_; t; t = t->parent_)
        newest = std::max(newest, t->changeStamp_);
    return newest;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    const std::vector<Transform*>& children = Children();
    if (index < 0 || index >= int(children.size())) {
        Debug::LogError(fmt::format("Transform child index {} out of bounds ({} has {} children)", index,
                                    gameObject() ? gameObject()->name : "?", children.size()));
        return nullptr;
    }
    return children[size_t(index)];
}

// Returns a reference to the live list, so adding, detaching or reordering children during a loop
// over it changes what the loop walks.
const std::vector<Transform*>& Transform::Children() const {
    if (childHoles_ == 0) return children_;
    // Holes at the end (children detached from the back) go cheaply; any others in one pass.
    while (childHoles_ > 0 && !children_.back()) {
        children_.pop_back();
        --childHoles_;
    }
    if (childHoles_ == 0) return children_;
    size_t kept = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        Transform* c = children_[i];
        if (!c) continue;
        // Unlink and GetSiblingIndex index by this slot, so it must follow the move: in [A, null,
        // B], B goes from 2 to 1.
        c->siblingSlot_ = kept;
        children_[kept++] = c;
    }
    children_.resize(kept);
    childHoles_ = 0;
    return children_;
}

// Sets only the list entry and slot; the caller sets the child's parent_.
void Transform::AddChild(Transform* child) {
    Children();
    child->siblingSlot_ = children_.size();
    children_.push_back(child);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::Unlink() {
    if (!parent_) return;
    assert(siblingSlot_ < parent_->children_.size() && parent_->children_[siblingSlot_] == this);
    parent_->children_[siblingSlot_] = nullptr;
    ++parent_->childHoles_;
    parent_ = nullptr;
    // Without a fresh stamp, losing an ancestor with a newer one would make hierarchyChangeStamp
    // go backwards and hide the move.
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts a transform as its own child, so this also rejects parenting it to itself.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError(fmt::format("Cannot parent {} under its own descendant", gameObject()->name));
        return;
    }
    // Must be read before Unlink, because the world values depend on the old parent chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Unlink();
    parent_ = newParent;
    Touch();
    GameObject* go = gameObject();
    if (newParent) {
        newParent->AddChild(this);
        Scene* target = newParent->gameObject()->scene();
        // A child lives in its parent's scene; detaching to no parent leaves the scene as it is.
        if (target != go->scene()) ObjectHost::Required().MoveToScene(go, *target);
    }
    if (worldPositionStays) {
        // These setters convert through parent_, so they must run after it has been switched.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives 3; an axis where the parent has 0
        // gets 0 instead of a division by zero.
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        Touch();
    }
    Scene* scene = go->scene();
    // A root has no parent to inherit from, so a runtime scene counts as active, and a template
    // scene or no scene as inactive.
    go->RefreshActiveInHierarchy(newParent ? newParent->gameObject()->activeInHierarchy()
                                           : (scene && scene->isRuntime()));
}

// Matches one path segment per pass against direct children only: "a/b" needs a child "a" that has
// a child "b". The first match in sibling order wins, without going back to try a namesake if a
// later segment is missing.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->Children())
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list, so their index is their rank among the scene's roots.
    if (!parent_) {
        int i = 0;
        for (GameObject* go : gameObject()->scene()->GetRootGameObjects()) {
            if (go == gameObject()) return i;
            ++i;
        }
        return 0;
    }
    // Closes holes first, so that the slot equals the position readers see.
    parent_->Children();
    return int(siblingSlot_);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->Children();
    auto& s = parent_->children_;
    s.erase(s.begin() + long(siblingSlot_));
    // Clamped after the erase, so the highest index means append: with 3 children,
    // SetAsLastSibling passes 3 and it becomes 2.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    for (size_t i = 0; i < s.size(); ++i)
        s[i]->siblingSlot_ = i;
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() : 0);
}

void Transform::DetachChildren() {
    // Detaching from the back puts each hole at the end, where Children pops it without a
    // compacting pass.
    while (!Children().empty())
        children_.back()->SetParent(nullptr, true);
}

std::string Transform::Path() const {
    std::string path = gameObject()->name;
    for (const Transform* t = parent_; t; t = t->parent_)
        path = t->gameObject()->name + "/" + path;
    return path;
}

} // namespace engine
