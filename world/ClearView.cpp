/*
 * Turns the camera into a view pyramid with a hiding distance and tests bounding spheres against
 * it. Current gathers the camera, fog and quality values and passes them to From, which
 * precomputes the axes and half-angle tangents that Sees uses. A view is a snapshot, so it must be
 * taken again once the camera has moved.
 */
#include "world/ClearView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Quorl::Utility {

ClearView ClearView::Current(float marginDegrees, bool exact) {
    engine::Camera* camera = engine::Camera::main();
    // The default view is not valid, so Sees answers false for everything; an orthographic camera
    // is handled the same way.
    if (!camera || camera->orthographic) return {};
    // Whichever of the three hides an object first sets the limit.
    const float hiding = std::min({engine::RenderSettings::FogHidingDistance(kHiddenShare),
                                   camera->farClipPlane, engine::QualitySettings::current().drawDistance});
    // A window may be wider than the one seen now (it can be resized): no narrower than 16:9.
    const float aspect = exact ? camera->aspect() : std::max(camera->aspect(), 16.0f / 9.0f);
    const engine::Transform* t = camera->transform();
    return From(t->position(), t->rotation(), camera->fieldOfView, aspect, hiding, marginDegrees);
}

ClearView ClearView::From(const glm::vec3& eye, const glm::quat& rotation, float fieldOfView, float aspect,
                          float hidingDistance, float marginDegrees) {
    ClearView v;
    v.valid_ = true;
    v.eye_ = eye;
    v.forward_ = rotation * glm::vec3(0, 0, 1);
    v.right_ = rotation * glm::vec3(1, 0, 0);
    v.up_ = rotation * glm::vec3(0, 1, 0);
    const float margin = glm::radians(marginDegrees);
    // Held at 89 degrees because the tangent grows without bound towards 90 and turns negative
    // past it.
    const float halfV = std::min(glm::radians(fieldOfView) * 0.5f + margin, glm::radians(89.0f));
    v.tanHalfV_ = std::tan(halfV);
    // The aspect ratio scales the tangent, not the angle, so the margin is added after converting
    // back. With a 60 degree field of view at 16:9 the half angle is about 45.7 degrees, and 53.7
    // with an 8 degree margin.
    const float halfH = std::min(std::atan(std::tan(glm::radians(fieldOfView) * 0.5f) * aspect) + margin,
                                 glm::radians(89.0f));
    v.tanHalfH_ = std::tan(halfH);
    v.hiding_ = hidingDistance;
    return v;
}

bool ClearView::Sees(const glm::vec3& centre, float radius) const {
    if (!valid_) return false;
    const glm::vec3 d = centre - eye_;
    // Measured to the sphere's nearest point, so a large body stays visible a little beyond the
    // hiding distance of its centre.
    if (glm::length(d) - radius >= hiding_) return false;
    const float z = glm::dot(d, forward_);
    if (z <= -radius) return false;
    // Distance of the centre outside each side plane of the view's pyramid.
    const float x = std::fabs(glm::dot(d, right_)), y = std::fabs(glm::dot(d, up_));
    // With a tangent of 1, a centre 12 to the side and 10 ahead lies 2 / sqrt(2), about 1.41,
    // outside the plane, so a sphere of radius 3 still reaches into view.
    if ((x - z * tanHalfH_) / std::sqrt(1.0f + tanHalfH_ * tanHalfH_) >= radius) return false;
    if ((y - z * tanHalfV_) / std::sqrt(1.0f + tanHalfV_ * tanHalfV_) >= radius) return false;
    return true;
}

} // namespace Quorl::Utility
