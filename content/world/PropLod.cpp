/*
 * Each frame, switches every area between its two meshes by the main camera's distance over the
 * ground; with no main camera they stay as they were.
 */
#include "content/world/PropLod.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>

using namespace engine;

namespace content {

void PropLod::LateUpdate() {
    near_ = 0;
    Camera* camera = Camera::main();
    if (!camera) return;
    // Levels past the list use its last reach, so the list must not be empty.
    const int level = std::clamp(QualitySettings::GetQualityLevel(), 0, int(nearReachByQuality.size()) - 1);
    const float reach = nearReachByQuality[size_t(level)];
    const glm::vec3 eye = camera->transform()->position();
    for (const Area& a : areas) {
        // Zero inside the square: with half 20, an eye 50 east of the centre is 30 away.
        const glm::vec2 d =
            glm::max(glm::abs(glm::vec2(eye.x, eye.z) - a.center) - glm::vec2(a.half), glm::vec2(0.0f));
        const bool near = glm::length(d) < reach;
        if (MeshRenderer* r = a.nearDetail.get()) r->SetEnabled(near);
        if (MeshRenderer* r = a.farDetail.get()) r->SetEnabled(!near);
        near_ += near;
    }
}

} // namespace content
