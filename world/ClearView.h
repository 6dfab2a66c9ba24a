// ClearView: where the player would see an object clearly at this moment: a bounding sphere that
// touches the main camera's view (widened by a margin for a turning camera) nearer than the
// distance at which the fog, the far clip plane or the draw distance hide it. The population
// places, shows, hides and removes its objects only where this says no, so nothing pops in or out
// in sight.
#pragma once

#include <glm/glm.hpp>

namespace Quorl::Utility {

class ClearView {
public:
    // A surface counts as hidden where the fog covers at least this share of its colour.
    static constexpr float kHiddenShare = 0.9f;
    // Degrees added to each side of the view: the camera may turn a little before the next frame.
    static constexpr float kMarginDegrees = 8.0f;
    // How far around its centre a spawned body reaches, for the tests of what the population
    // places, shows and removes.
    static constexpr float kBodyRadius = 3.0f;

    // The main camera's view now, widened by `marginDegrees` on each side and no narrower than
    // 16:9 unless `exact`; without a main camera nothing is ever seen.
    static ClearView Current(float marginDegrees = kMarginDegrees, bool exact = false);
    // A view from `eye` looking along `rotation`'s forward, with a vertical field of view in degrees,
    // an aspect ratio, the distance beyond which nothing is seen and the margin.
    static ClearView From(const glm::vec3& eye, const glm::quat& rotation, float fieldOfView, float aspect,
                          float hidingDistance, float marginDegrees = kMarginDegrees);

    bool valid() const { return valid_; }
    float hidingDistance() const { return hiding_; }
    const glm::vec3& eye() const { return eye_; }
    // Whether any part of the sphere would be in clear view.
    bool Sees(const glm::vec3& centre, float radius) const;

private:
    bool valid_ = false;
    glm::vec3 eye_{0.0f};
    glm::vec3 forward_{0, 0, 1}, right_{1, 0, 0}, up_{0, 1, 0};
    float tanHalfV_ = 0.0f, tanHalfH_ = 0.0f;
    float hiding_ = 0.0f;
};

} // namespace Quorl::Utility
