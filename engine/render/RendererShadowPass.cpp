// Renderer, shadow pass: the sun's depth map over the nearer part of the main camera's view.
#include "engine/render/Renderer.h"

#include "engine/render/RendererParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using namespace render_detail;

// Renders the depth map from the sun's side and leaves lightViewProjection_ and shadowBox_
// describing the box it covers. shadowsReady_ drops to false first and turns true only after the
// last draw, so an early return leaves it false. On a full run shadowFbo_ and its viewport stay
// bound and face culling stays off, so whatever draws next has to set its own.
void Renderer::RenderShadowMap(const std::vector<Drawable>& drawables, Camera* mainCamera) {
    shadowsReady_ = false;
    const QualityLevel& quality = QualitySettings::current();
    Light* sun = Light::sun();
    if (!quality.shadows || !sun || sun->shadows == LightShadows::None || !mainCamera) return;
    // The texture is made anew only when the resolution setting changes; the framebuffer is made
    // once and gets the new texture attached. The early return above does not free either.
    if (shadowResolution_ != quality.shadowResolution) {
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        shadowResolution_ = quality.shadowResolution;
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        // OpenGL ES takes a 24-bit depth texture only as unsigned integers.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowResolution_, shadowResolution_, 0,
                     GL_DEPTH_COMPONENT, gl::kEmbedded ? GL_UNSIGNED_INT : GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#ifdef __EMSCRIPTEN__
        // No border colour in OpenGL ES: the lit shader treats a point outside the map as lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
        // Outside the map everything is lit.
        const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
#endif
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A lookup returns the result of reference <= stored depth, so 1 means lit. A border depth
        // of 1.0 is the farthest value, which lets every reference up to 1 pass.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        // The framebuffer has no colour attachment, so drawing and reading colour are both
        // switched off; desktop OpenGL may otherwise call it incomplete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    // One map over the nearer part of the main camera's view.
    const Transform* ct = mainCamera->transform();
    // The box is centred ahead of the camera, since little behind it is seen. With a
    // shadowDistance of 100 the radius is 50 and the centre 40 ahead; for a view square to the
    // light that covers from 10 behind to 90 ahead.
    const float radius = quality.shadowDistance * 0.5f;
    glm::vec3 center = ct->position() + ct->forward() * radius * 0.8f;
    glm::vec3 dir = sun->direction();
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // sun takes Z instead of Y.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(center - dir * radius * 3.0f, center, up);
    // Move the centre in whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * radius / float(shadowResolution_);
    glm::vec4 c = view * glm::vec4(center, 1.0f);
    glm::vec2 snapped = glm::floor(glm::vec2(c) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(c), 0.0f)) * view;
    // The eye stands three radii back and the far plane lies at six, so the centre falls about
    // midway in depth and casters well outside the view towards the sun still land in the map.
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.0f);
    lightViewProjection_ = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Both sides of a triangle write depth, so open or single-sided meshes cast a shadow whichever
    // way they face.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that a
    // surface does not shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    const auto planes = FrustumPlanes(lightViewProjection_);
    for (size_t i = 0; i < planes.size(); ++i)
        shadowBox_[i] = glm::vec4(planes[i].n, planes[i].d);
    for (const Drawable& d : drawables) {
        // Casters are culled against the light's box, not the camera's view: an object off screen
        // can still throw a shadow into it.
        if (!d.renderer->castShadows || d.transparent || !SphereVisible(planes, d.center, d.radius)) continue;
        depth_.Set("uLightMvp", lightViewProjection_ * d.model);
        glBindVertexArray(d.gpu->vao);
        glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowsReady_ = true;
}

} // namespace engine
