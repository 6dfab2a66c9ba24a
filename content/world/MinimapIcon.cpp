/*
 * Turns an object's place in the world into a marker on the minimap's frame. LateUpdate looks up
 * the frame and the camera by name, trying again each frame until both exist, then projects the
 * object through the map camera and lets MarkerPosition place the marker.
 */
#include "content/world/MinimapIcon.h"

#include "content/widgets/UiBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Image.h"
#include "state/Palette.h"

#include <algorithm>

using namespace engine;

namespace content {

glm::vec2 MinimapIcon::MarkerPosition(glm::vec2 viewport, glm::vec2 frameSize, float markerSize) {
    glm::vec2 at = (viewport - glm::vec2(0.5f)) * frameSize;
    // Less half the marker, so a marker held at the edge stays wholly inside the frame.
    const glm::vec2 half = glm::max(frameSize * 0.5f - glm::vec2(markerSize * 0.5f), glm::vec2(0.0f));
    // Off the map: along the same direction, onto the edge.
    const float over =
        std::max(std::abs(at.x) / std::max(half.x, 1e-3f), std::abs(at.y) / std::max(half.y, 1e-3f));
    // Dividing both parts keeps the direction. Frame 200, marker 18, viewport (1.5, 1): (200, 100)
    // against a half of 91 becomes (91, 45.5).
    if (over > 1.0f) at /= over;
    return at;
}

void MinimapIcon::LateUpdate() {
    if (!frame_) {
        GameObject* frame = GameObject::Find(mapFrame);
        if (!frame) return;
        frame_ = frame->GetComponent<RectTransform>();
        if (!frame_) return;
        GameObject* marker =
            widgets::Box("Icon " + gameObject()->name, frame->transform(), Palette::kMapIconRim,
                         widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {size + 4.0f, size + 4.0f});
        widgets::Box("Fill", marker->transform(), color, widgets::Anchor::At(0.5f, 0.5f), {0, 0},
                     {size, size});
        for (Image* image : marker->GetComponentsInChildren<Image>(true))
            image->raycastTarget = false;
        marker_ = marker->GetComponent<RectTransform>();
    }
    if (!camera_) {
        GameObject* cam = GameObject::Find(mapCamera);
        camera_ = cam ? cam->GetComponent<Camera>() : nullptr;
        if (!camera_) return;
    }
    RectTransform* marker = marker_.get();
    if (!marker) return;
    const glm::vec3 vp = camera_->WorldToViewportPoint(transform()->position());
    marker->anchoredPosition = MarkerPosition(glm::vec2(vp), frame_->sizeDelta, size + 4.0f);
}

// The marker is a child of the map's frame, not of this object, so it has to be removed by hand.
void MinimapIcon::OnDestroy() {
    if (RectTransform* marker = marker_.get()) Destroy(marker->gameObject());
}

} // namespace content
