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

namespace engine {

void Renderer::DrawSky(const glm::mat4& viewProjection, const glm::vec3& cameraPosition) {
    Light* sun = Light::sun();
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(viewProjection));
    sky_.Set("uCameraPosition", cameraPosition);
    sky_.Set("uTop", RenderSettings::skyTopColor);
    sky_.Set("uHorizon", RenderSettings::skyHorizonColor);
    sky_.Set("uGround", RenderSettings::skyGroundColor);
    sky_.Set("uToSun", sun ? -sun->direction() : glm::vec3(0, 1, 0));
    sky_.Set("uSunColor", sun ? sun->color * sun->intensity : glm::vec3(0.0f));
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    if (culling) glEnable(GL_CULL_FACE);
}

} // namespace engine
