// Camera: a view of the scene drawn into a part of the screen or into a RenderTexture. The main
// camera is the first enabled camera tagged "MainCamera"; cameras draw in ascending depth.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Tags.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Camera final : public Behaviour {
    KES_COMPONENT(Camera, Behaviour)
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    // Part of the target it draws into, in 0..1 of its width and height from the bottom left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = LayerMask::Everything;
    // Draw into this texture instead of the screen.
    Ref<RenderTexture> targetTexture;
    // For a camera that draws into a texture: draw its whole picture once every this many frames,
    // a band of it each frame (1: all of it every frame); the texture keeps the bands drawn
    // before. A minimap need not be drawn whole at the full frame rate.
    int renderInterval = 1;

    // The camera tagged "MainCamera" that is enabled and active, or null.
    static Camera* main();
    // Enabled cameras on active objects of running scenes, in drawing order (ascending depth).
    static std::vector<Camera*> allCameras();

    // The target's size in pixels (the screen or the texture) and this camera's part of it.
    glm::ivec2 targetSize() const;
    Rect pixelRect() const;
    float aspect() const;

    glm::mat4 projectionMatrix() const { return ProjectionMatrix(farClipPlane); }
    // The projection with another far plane (the renderer limits it to the draw distance).
    glm::mat4 ProjectionMatrix(float farPlane) const;
    glm::mat4 worldToCameraMatrix() const;

    // Screen points are pixels from the bottom left with z the distance along the view; viewport
    // points are 0..1 of this camera's rect.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    Ray ViewportPointToRay(glm::vec3 viewport) const;
    Ray ScreenPointToRay(glm::vec3 screen) const;
};

} // namespace engine
