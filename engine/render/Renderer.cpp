#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
uniform vec4 uTint;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uDrawDistance;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
out vec4 fragColor;

float SunVisibility(vec3 n) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 3.0 * (1.0 - max(dot(n, uToSun), 0.0)));
    // One lookup: linear filtering of the comparison already blends the four nearest texels.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    // Fade out towards the edge of the map instead of ending in a line.
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float reach = 1.0 - smoothstep(0.85, 1.0, max(edge.x, edge.y));
    return mix(1.0, lit, uShadowStrength * reach);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = vColor * uTint;
    float sun = max(dot(n, uToSun), 0.0);
    if (uShadows == 1 && sun > 0.0) sun *= SunVisibility(n);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = base.rgb * (ambient + uSunColor * sun);
    float d = distance(vWorld, uCameraPosition);
    float fog = 0.0;
    if (uFogMode == 1) fog = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    else if (uFogMode == 2) fog = 1.0 - exp(-uFogDensity * d);
    else if (uFogMode == 3) { float f = uFogDensity * d; fog = 1.0 - exp(-f * f); }
    // Objects fade out before the draw distance culls them, so nothing pops.
    fog = max(fog, smoothstep(uDrawDistance * 0.7, uDrawDistance, d));
    fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    // On the far plane: drawn after the opaque objects, it only shades the pixels they left empty.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.55)) : mix(uHorizon, uGround, pow(-h, 0.35));
    float s = max(dot(dir, uToSun), 0.0);
    c += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 12.0) * 0.18);
    fragColor = vec4(c, 1.0);
}
)";

struct Plane {
    glm::vec3 n;
    float d;
};

// The six planes of a view-projection, normals pointing inside.
std::array<Plane, 6> FrustumPlanes(const glm::mat4& m) {
    std::array<Plane, 6> planes;
    glm::vec4 rows[4] = {
        glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]), glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
        glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2]), glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3])};
    glm::vec4 p[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                      rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(glm::vec3(p[i]));
        planes[size_t(i)] = {glm::vec3(p[i]) / len, p[i].w / len};
    }
    return planes;
}

bool SphereVisible(const std::array<Plane, 6>& planes, glm::vec3 c, float r) {
    for (const Plane& p : planes)
        if (glm::dot(p.n, c) + p.d < -r) return false;
    return true;
}

} // namespace

struct Renderer::Drawable {
    MeshRenderer* renderer;
    GpuMesh* gpu;
    glm::mat4 model;
    glm::vec3 center;
    float radius;
    int layer;
    bool transparent;
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [id, t] : renderTextures_)
        ReleaseTarget(t);
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.id);
    ReleaseTarget(scene_);
    ReleaseTarget(frame_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool Renderer::Initialize(std::string* error) {
    if (!lit_.Build(kLitVertex, kLitFragment, error)) return false;
    if (!depth_.Build(kDepthVertex, kDepthFragment, error)) return false;
    if (!sky_.Build(kSkyVertex, kSkyFragment, error)) return false;
    glGenVertexArrays(1, &skyVao_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    return true;
}

Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) {
        it->second.lastUsed = frameNumber_;
        return &it->second;
    }
    GpuMesh g;
    g.owner = mesh;
    g.indexCount = int(mesh->indices.size());
    g.lastUsed = frameNumber_;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glBindVertexArray(0);
    return &meshes_.emplace(mesh->id(), g).first->second;
}

void Renderer::CollectGarbage() {
    // Meshes whose last owner is gone, or that were not drawn for a while.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired() || frameNumber_ - it->second.lastUsed > 600) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = renderTextures_.begin(); it != renderTextures_.end();) {
        Handle h{uint32_t(it->first >> 32), uint32_t(it->first)};
        if (!ObjectRegistry::Resolve(h)) {
            ReleaseTarget(it->second);
            it = renderTextures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        Handle h{uint32_t(it->first >> 32), uint32_t(it->first)};
        if (!ObjectRegistry::Resolve(h)) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::ReleaseTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.colorIsTexture) {
        if (t.color) glDeleteTextures(1, &t.color);
    } else if (t.color) {
        glDeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

void Renderer::EnsureTarget(Target& t, int width, int height, int samples, bool colorTexture) {
    samples = std::min(samples, maxSamples_);
    if (samples == 1) samples = 0;
    if (t.fbo && t.width == width && t.height == height && t.samples == samples) return;
    ReleaseTarget(t);
    t.width = width;
    t.height = height;
    t.samples = samples;
    t.colorIsTexture = colorTexture;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (colorTexture) {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, colorTexture ? 0 : samples, GL_DEPTH24_STENCIL8, width,
                                     height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Renderer: a {}x{} render target with {} samples is not complete", width, height,
                        samples);
}

void Renderer::ClearFrame(int width, int height, glm::vec4 color) {
    EnsureTarget(frame_, std::max(1, width), std::max(1, height), 0, true);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glViewport(0, 0, frame_.width, frame_.height);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::RenderFrame(int width, int height) {
    ++frameNumber_;
    stats_ = {};
    width = std::max(1, width);
    height = std::max(1, height);
    const QualityLevel& quality = QualitySettings::current();
    EnsureTarget(scene_, width, height, quality.antiAliasing, false);
    EnsureTarget(frame_, width, height, 0, true);
    if (frameNumber_ % 120 == 0) CollectGarbage();

    // What can be drawn this frame, placed once for every camera.
    std::vector<Drawable> drawables;
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->isVisible()) continue;
        Drawable d;
        d.renderer = r;
        d.gpu = Upload(r->mesh);
        d.model = r->transform()->localToWorldMatrix();
        Bounds b = r->mesh->bounds();
        d.center = glm::vec3(d.model * glm::vec4(b.center(), 1.0f));
        glm::vec3 scale(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                        glm::length(glm::vec3(d.model[2])));
        d.radius = b.radius() * std::max({scale.x, scale.y, scale.z});
        d.layer = r->gameObject()->layer();
        d.transparent = r->color.a < 0.999f;
        drawables.push_back(d);
    }

    Camera* mainCamera = Camera::main();
    RenderShadowMap(drawables, mainCamera);

    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : Camera::allCameras())
        RenderCamera(*camera, drawables, width, height);

    // Resolve the samples into the frame image.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
}

void Renderer::RenderShadowMap(const std::vector<Drawable>& drawables, Camera* mainCamera) {
    shadowsReady_ = false;
    const QualityLevel& quality = QualitySettings::current();
    Light* sun = Light::sun();
    if (!quality.shadows || !sun || sun->shadows == LightShadows::None || !mainCamera) return;
    if (shadowResolution_ != quality.shadowResolution) {
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        shadowResolution_ = quality.shadowResolution;
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowResolution_, shadowResolution_, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Outside the map everything is lit.
        const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }

    // One map over the nearer part of the main camera's view.
    const Transform* ct = mainCamera->transform();
    const float radius = quality.shadowDistance * 0.5f;
    glm::vec3 center = ct->position() + ct->forward() * radius * 0.8f;
    glm::vec3 dir = sun->direction();
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(center - dir * radius * 3.0f, center, up);
    // Move the centre in whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * radius / float(shadowResolution_);
    glm::vec4 c = view * glm::vec4(center, 1.0f);
    glm::vec2 snapped = glm::floor(glm::vec2(c) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(c), 0.0f)) * view;
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.0f);
    lightViewProjection_ = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.Use();
    const auto planes = FrustumPlanes(lightViewProjection_);
    for (const Drawable& d : drawables) {
        if (!d.renderer->castShadows || d.transparent || !SphereVisible(planes, d.center, d.radius)) continue;
        depth_.Set("uLightMvp", lightViewProjection_ * d.model);
        glBindVertexArray(d.gpu->vao);
        glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.shadowCasters;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowsReady_ = true;
}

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
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    if (culling) glEnable(GL_CULL_FACE);
}

void Renderer::RenderCamera(Camera& camera, const std::vector<Drawable>& drawables, int frameWidth,
                            int frameHeight) {
    ++stats_.cameras;
    const QualityLevel& quality = QualitySettings::current();
    int targetWidth = frameWidth, targetHeight = frameHeight;
    if (RenderTexture* rt = camera.targetTexture.get()) {
        Target& t = renderTextures_[rt->handle().Key()];
        EnsureTarget(t, rt->width(), rt->height(), 0, true);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        targetWidth = rt->width();
        targetHeight = rt->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    }
    // The camera's rect, measured on the target it draws into.
    Rect r = camera.rect;
    int x0 = int(std::round(std::clamp(r.xMin(), 0.0f, 1.0f) * float(targetWidth)));
    int y0 = int(std::round(std::clamp(r.yMin(), 0.0f, 1.0f) * float(targetHeight)));
    int x1 = int(std::round(std::clamp(r.xMax(), 0.0f, 1.0f) * float(targetWidth)));
    int y1 = int(std::round(std::clamp(r.yMax(), 0.0f, 1.0f) * float(targetHeight)));
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);

    const Transform* ct = camera.transform();
    const glm::vec3 eye = ct->position();
    const bool perspective = !camera.orthographic;
    const float drawDistance = perspective ? quality.drawDistance : 1e9f;
    // The camera's projection, its far plane no further than the draw distance.
    const glm::mat4 proj = camera.ProjectionMatrix(std::min(camera.farClipPlane, drawDistance));
    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProj = proj * view;

    switch (camera.clearFlags) {
    case Camera::ClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT); // the sky is drawn after the opaque objects
        break;
    case Camera::ClearFlags::SolidColor: {
        glm::vec4 bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case Camera::ClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Nothing:
        break;
    }

    Light* sun = Light::sun();
    lit_.Use();
    lit_.Set("uViewProjection", viewProj);
    lit_.Set("uLightViewProjection", lightViewProjection_);
    lit_.Set("uToSun", sun ? -sun->direction() : glm::vec3(0, 1, 0));
    lit_.Set("uSunColor", sun ? sun->color * sun->intensity : glm::vec3(0.0f));
    const float ambient = RenderSettings::ambientIntensity;
    lit_.Set("uAmbientSky", RenderSettings::ambientSkyColor * ambient);
    lit_.Set("uAmbientGround", RenderSettings::ambientGroundColor * ambient);
    lit_.Set("uCameraPosition", eye);
    int fogMode = 0;
    if (RenderSettings::fog && perspective) fogMode = 1 + int(RenderSettings::fogMode);
    lit_.Set("uFogMode", fogMode);
    lit_.Set("uFogColor", RenderSettings::fogColor);
    lit_.Set("uFogDensity", RenderSettings::fogDensity);
    lit_.Set("uFogStart", RenderSettings::fogStartDistance);
    lit_.Set("uFogEnd", RenderSettings::fogEndDistance);
    lit_.Set("uDrawDistance", drawDistance);
    const bool shadows = shadowsReady_ && sun;
    lit_.Set("uShadowStrength", sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f);
    lit_.Set("uShadowTexel", shadowResolution_ > 0 ? 1.0f / float(shadowResolution_) : 0.0f);
    lit_.Set("uShadowMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_ : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera's view mirrors Z (see Camera::worldToCameraMatrix), so front faces turn clockwise.
    glFrontFace(GL_CW);

    const auto planes = FrustumPlanes(viewProj);
    std::vector<const Drawable*> transparent;
    auto draw = [&](const Drawable& d) {
        lit_.Set("uModel", d.model);
        lit_.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
        lit_.Set("uTint", d.renderer->color);
        lit_.Set("uShadows", shadows && d.renderer->receiveShadows ? 1 : 0);
        glBindVertexArray(d.gpu->vao);
        glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += d.gpu->indexCount / 3;
    };
    std::vector<const Drawable*> opaque;
    for (const Drawable& d : drawables) {
        if (!(camera.cullingMask & (1 << d.layer))) continue;
        if (!SphereVisible(planes, d.center, d.radius)) continue;
        (d.transparent ? transparent : opaque).push_back(&d);
    }
    // Near to far, so hidden pixels fail the depth test before they are shaded.
    auto nearer = [&](const Drawable* a, const Drawable* b) {
        return glm::distance(a->center, eye) - a->radius < glm::distance(b->center, eye) - b->radius;
    };
    std::sort(opaque.begin(), opaque.end(), nearer);
    for (const Drawable* d : opaque)
        draw(*d);
    if (camera.clearFlags == Camera::ClearFlags::Skybox) {
        DrawSky(viewProj, eye);
        lit_.Use();
    }
    if (!transparent.empty()) {
        // Far to near, blended, without writing depth.
        std::sort(transparent.begin(), transparent.end(), [&](const Drawable* a, const Drawable* b) {
            return glm::distance(a->center, eye) > glm::distance(b->center, eye);
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Drawable* d : transparent)
            draw(*d);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void Renderer::BindFrameImage() {
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glViewport(0, 0, frame_.width, frame_.height);
}

void Renderer::Present(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Renderer::ReadFrameImage(int& width, int& height) {
    width = frame_.width;
    height = frame_.height;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (!frame_.fbo) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top; images run top to bottom.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + long(size_t(height - 1 - y) * row), row,
                    flipped.begin() + long(size_t(y) * row));
    return flipped;
}

unsigned Renderer::TextureFor(const std::string& name, bool& flipY) {
    flipY = false;
    if (name.empty()) return 0;
    if (RenderTexture* rt = RenderTexture::Find(name)) {
        auto it = renderTextures_.find(rt->handle().Key());
        if (it == renderTextures_.end()) return 0; // no camera has drawn into it yet
        flipY = true;
        return it->second.color;
    }
    if (Texture2D* tex = Texture2D::Find(name)) {
        GpuTexture& g = textures_[tex->handle().Key()];
        if (!g.id) {
            glGenTextures(1, &g.id);
            glBindTexture(GL_TEXTURE_2D, g.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, tex->pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        return g.id;
    }
    return 0;
}

} // namespace engine
