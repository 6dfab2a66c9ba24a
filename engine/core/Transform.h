// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy.
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

class Transform final : public Component {
    KES_COMPONENT(Transform, Component)
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const;
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return int(Children().size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by a child name or a path "a/b/c" relative to this transform.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    // The object path from the root, e.g. "Canvas/TopPanel/btnStore".
    std::string Path() const;

    // A stamp from one process-wide counter, taken whenever this transform's own placement or
    // parent changes. The newest stamp over it and its ancestors is newer than a value a reader
    // kept exactly when the world placement may have changed since (physics syncs only those).
    uint64_t changeStamp() const { return changeStamp_; }
    uint64_t hierarchyChangeStamp() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Instantiator;
    // Takes this transform out of its parent's children in O(1), leaving a hole there.
    void Unlink();
    void AddChild(Transform* child);
    // The children without holes; closes them first (readers never see one).
    const std::vector<Transform*>& Children() const;
    void Touch() { changeStamp_ = ++changeCounter_; }
    inline static uint64_t changeCounter_ = 0;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    size_t siblingSlot_ = 0; // index in parent_->children_
    // Destroying many children of one parent leaves holes here rather than shifting the list each
    // time; the first reader closes them.
    mutable std::vector<Transform*> children_;
    mutable size_t childHoles_ = 0;
    uint64_t changeStamp_ = 0;
};

} // namespace engine
