/*
 * Keeps a list of the existing cameras and converts points between world, viewport and screen
 * space. Constructors add to the list and the destructor removes from it; main() and allCameras()
 * filter it on each call, so enabling, tagging or deactivating an object needs no bookkeeping
 * here. World points pass through the view matrix, the projection and then pixelRect(); the ray
 * methods take the same path backwards. Constructing a camera also gives Canvas and Viewpoint
 * callbacks that look up the main camera when called, so they hold no camera pointer.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Viewpoint.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {
// Built on first use, so a camera constructed during static initialization still finds it ready.
// The order is that of construction, which decides ties in main() and allCameras().
std::vector<Camera*>& registry() {
    static std::vector<Camera*> r;
    return r;
}

bool Live(const Camera* c) {
    GameObject* go = c->gameObject();
    return go && c->enabled() && go->activeInHierarchy() && go->scene() && go->scene()->isRuntime() &&
           !c->isBeingDestroyed();
}
} // namespace

namespace {
// World-space canvases stand where the main camera sees their objects.
bool ProjectForCanvas(const Vector3& world, glm::vec2& screen, float& pixelsPerUnit, float& depth) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const glm::vec3 p = cam->WorldToScreenPoint(world);
    // Points behind the camera or nearer than the near plane are refused, which leaves the outputs
    // untouched.
    if (p.z <= cam->nearClipPlane) return false;
    const float height = cam->pixelRect().height;
    // Screen pixels covered by one world unit at the point's distance. With a height of 1080, an
    // orthographicSize of 5 gives 108 at any distance; a 60 degree perspective view at distance 10
    // gives 1080 / 11.55, about 93.5.
    pixelsPerUnit = cam->orthographic
                        ? height / (2.0f * cam->orthographicSize)
                        : height / (2.0f * p.z * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
    screen = glm::vec2(p);
    depth = p.z;
    return true;
}

// The main camera's place and view cone, for work done only where the player looks.
std::optional<Viewpoint> MainCameraView() {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Viewpoint v;
    v.position = cam->transform()->position();
    v.forward = cam->transform()->forward();
    if (!cam->orthographic) {
        const float halfV = glm::radians(cam->fieldOfView) * 0.5f;
        // The horizontal half angle follows from the tangents, not from angle times aspect: 30
        // degrees vertical at 16:9 gives atan(0.577 * 1.778), about 45.7 degrees. The wider of the
        // two sets the cone.
        const float halfH = std::atan(std::tan(halfV) * std::max(cam->aspect(), 1e-3f));
        v.cosHalfAngle = std::cos(std::clamp(std::max(halfV, halfH), 0.0f, glm::pi<float>()));
    } else {
        v.cosHalfAngle = -1.0f; // an orthographic view is not a cone: treat it as seeing all round
    }
    return v;
}
} // namespace

Camera::Camera() {
    registry().push_back(this);
    // A projector that is already set is kept, whereas the viewpoint source is set again by each
    // default construction.
    if (!Canvas::worldProjector()) Canvas::SetWorldProjector(&ProjectForCanvas);
    Viewpoint::SetSource(&MainCameraView);
}

// Fields are copied by name, so a new one must be added to this list or clones get its default.
// The copy registers itself, because the list holds addresses; the callbacks were set when the
// first camera was default-constructed.
Camera::Camera(const Camera& other)
    : Behaviour(other), fieldOfView(other.fieldOfView), nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane), orthographic(other.orthographic),
      orthographicSize(other.orthographicSize), rect(other.rect), depth(other.depth),
      clearFlags(other.clearFlags), backgroundColor(other.backgroundColor), cullingMask(other.cullingMask),
      targetTexture(other.targetTexture), renderInterval(other.renderInterval) {
    registry().push_back(this);
}

Camera::~Camera() {
    auto& r = registry();
    // Must happen before the memory goes, or main() and allCameras() would follow a dangling
    // pointer.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
    for (Camera* c : registry())
        if (Live(c) && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (Live(c)) out.push_back(c);
    // The stable sort keeps cameras of equal depth in construction order, so their drawing order
    // does not change between calls.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::ivec2 Camera::targetSize() const {
    if (const RenderTexture* t = targetTexture.get()) return {t->width(), t->height()};
    return {Screen::width(), Screen::height()};
}

Rect Camera::pixelRect() const {
    glm::vec2 size = targetSize();
    // Edges are clamped one by one, so a rect partly outside the target is cut, not shifted: x
    // from -0.5 to 0.5 on a 1920 pixel target becomes 0 to 960.
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * size.x, y0 * size.y, x1 * size.x, y1 * size.y);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rect counts as square, which avoids a division by zero here and in the projection.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix(float farPlane) const {
    // A near plane of zero or a far plane not beyond it would make the matrix degenerate, hence
    // the minimum of 0.001 and the gap.
    const float n = std::max(nearClipPlane, 1e-3f), f = std::max(farPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

// Objects look along +Z with +X on their right (a left-handed view); the GL view space looks
// along -Z, so the camera's inverse placement is followed by a flip of Z. The flip mirrors the
// winding of triangles on screen, which the renderer accounts for (clockwise front faces).
glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Only position and rotation enter, so scaling the object does not distort the view.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is the distance along the view, zero for points level with the camera.
    // Behind it w is negative and x and y come out mirrored, so callers must check the returned z.
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::mat4 invProj = glm::inverse(projectionMatrix());
    glm::mat4 invView = glm::inverse(worldToCameraMatrix());
    if (orthographic) {
        // Without perspective, x and y do not depend on depth, so any NDC depth serves; the wanted
        // distance is put in below, negated because view space looks along -Z.
        glm::vec4 p = invProj * glm::vec4(ndc, 0.0f, 1.0f);
        glm::vec3 onPlane(p.x / p.w, p.y / p.w, -viewport.z);
        return glm::vec3(invView * glm::vec4(onPlane, 1.0f));
    }
    // Unprojects a point on the far plane to get the direction. A result of (200, 0, -1000) scales
    // to (0.2, 0, -1), and a viewport z of 10 then gives (2, 0, -10) in view space.
    glm::vec4 p = invProj * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 dir = glm::vec3(p) / p.w;
    dir /= -dir.z; // scale so the point is one unit in front of the camera
    return glm::vec3(invView * glm::vec4(dir * viewport.z, 1.0f));
}

// The z of `viewport` is ignored. Orthographic rays run parallel from the near plane; perspective
// rays start at the camera itself, so they also cross what lies before the near plane.
Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    if (orthographic) {
        glm::vec3 a = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
        return Ray(a, transform()->forward());
    }
    glm::vec3 origin = transform()->position();
    glm::vec3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    return Ray(origin, through - origin);
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
    Rect r = pixelRect();
    // Undoes the mapping of WorldToScreenPoint: in a rect starting at x 960 and 960 wide, pixel
    // 1440 is viewport 0.5. An empty rect divides by 1 instead of 0.
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return ViewportPointToRay({(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z});
}

} // namespace engine
