// Renderer, sky: the gradient drawn behind everything a camera sees.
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
#include <iterator>

namespace engine {

namespace {
// Cells of the sky's grid over the screen: about 40 pixels each at 1920 x 1080.
constexpr int kSkyColumns = 48, kSkyRows = 27;
// Half the side of the sun's quad, at a distance of one: a little more than the disc's edge
// (the disc fades in from a cosine of 0.9975, 4.05 degrees off the sun's direction).
constexpr float kSunQuadHalf = 0.08f;
} // namespace

void Renderer::DrawSky(const glm::mat4& viewProjection, const glm::vec3& cameraPosition) {
    Light* sun = Light::sun();
    const glm::vec3 toSun = sun ? -sun->direction() : glm::vec3(0, 1, 0);
    const glm::vec3 sunColor = sun ? sun->color * sun->intensity : glm::vec3(0.0f);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    sky_.Use();
    sky_.Set("uInverseViewProjection", inverse);
    sky_.Set("uCameraPosition", cameraPosition);
    sky_.Set("uTop", RenderSettings::skyTopColor);
    sky_.Set("uHorizon", RenderSettings::skyHorizonColor);
    sky_.Set("uGround", RenderSettings::skyGroundColor);
    sky_.Set("uToSun", toSun);
    sky_.Set("uSunColor", sunColor);
    sky_.Set("uColumns", kSkyColumns);
    sky_.Set("uRows", kSkyRows);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    ++stats_.drawCalls;

    // The disc, where the sun is in front of the camera: added to the sky behind it.
    const glm::vec3 axis = glm::abs(toSun.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 right = glm::normalize(glm::cross(toSun, axis)) * kSunQuadHalf;
    const glm::vec3 up = glm::normalize(glm::cross(right, toSun)) * kSunQuadHalf;
    const glm::vec3 centre = cameraPosition + toSun;
    glm::vec4 corners[4] = {viewProjection * glm::vec4(centre - right - up, 1.0f),
                            viewProjection * glm::vec4(centre + right - up, 1.0f),
                            viewProjection * glm::vec4(centre + right + up, 1.0f),
                            viewProjection * glm::vec4(centre - right + up, 1.0f)};
    const bool inFront =
        std::all_of(std::begin(corners), std::end(corners), [](const glm::vec4& c) { return c.w > 0.0f; });
    if (sun && inFront && glm::length(sunColor) > 0.0f) {
        sun_.Use();
        sun_.Set("uInverseViewProjection", inverse);
        sun_.Set("uCameraPosition", cameraPosition);
        sun_.Set("uToSun", toSun);
        sun_.Set("uSunColor", sunColor);
        sun_.Set("uCorner0", corners[0]);
        sun_.Set("uCorner1", corners[1]);
        sun_.Set("uCorner2", corners[2]);
        sun_.Set("uCorner3", corners[3]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glDisable(GL_BLEND);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    if (culling) glEnable(GL_CULL_FACE);
}

} // namespace engine
