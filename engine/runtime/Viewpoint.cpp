#include "engine/runtime/Viewpoint.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Cached {
    Viewpoint::Source source = nullptr;
    bool asked = false; // this frame
    std::optional<Viewpoint> value;
};
Cached& cache() {
    static Cached c;
    return c;
}
} // namespace

void Viewpoint::SetSource(Source source) {
    cache() = Cached{source, false, std::nullopt};
}

void Viewpoint::Forget() {
    cache().asked = false;
    cache().value.reset();
}

std::optional<Viewpoint> Viewpoint::Current() {
    Cached& c = cache();
    if (!c.source) return std::nullopt;
    if (!c.asked) {
        c.asked = true;
        c.value = c.source();
    }
    return c.value;
}

bool Viewpoint::Sees(const Vector3& centre, float radius) const {
    const Vector3 to = centre - position;
    const float d = glm::length(to);
    if (d <= radius) return true;
    // The sphere is in the cone when its centre's angle off the axis, less the angle the sphere
    // spans from here, is inside the cone's half angle.
    const float cosOff = glm::dot(to, forward) / d;
    const float sinSpan = radius / d;
    const float cosSpan = std::sqrt(std::max(0.0f, 1.0f - sinSpan * sinSpan));
    const float sinOff = std::sqrt(std::max(0.0f, 1.0f - cosOff * cosOff));
    // cos(off - span) = cos(off) cos(span) + sin(off) sin(span)
    return cosOff * cosSpan + sinOff * sinSpan >= cosHalfAngle;
}

} // namespace engine
