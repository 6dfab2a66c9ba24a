/*
 * Draws the scene with OpenGL. RenderFrame chooses the scale and the sampling, gathers the meshes
 * once, has the shadow map made and runs RenderCamera for each camera; when the cameras drew into
 * the scene image, it then resolves and stretches that into the output. GPU copies of meshes and
 * textures are made on first use and kept by object key until CollectGarbage drops them. The
 * output is the window, or the frame_ image while capturing_ is set, which ReadFrameImage then
 * reads back. GL objects are made and deleted here, so the GL context must be current throughout.
 */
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
#include "engine/render/ParticlePass.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using namespace render_detail;

Renderer::Renderer() = default;

// GL names are plain numbers that nothing frees by itself, so each cache and target is emptied by
// hand while the context still exists.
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
    ReleaseTarget(resolved_);
    ReleaseTarget(frame_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool Renderer::Initialize(std::string* error) {
    // Both variants of the lit and the compose program are built up front, so a shader that does
    // not compile fails the start instead of a later frame.
    for (bool shadows : {false, true}) {
        const char* define = shadows ? "SHADOWS" : nullptr;
        const std::string vertex = shaders::ProgramSource(shaders::kLitVertex, define);
        const std::string fragment = shaders::ProgramSource(shaders::kLitFragment, define);
        if (!(shadows ? litShadowed_ : lit_).Build(vertex.c_str(), fragment.c_str(), error)) return false;
    }
    for (bool smoothing : {false, true}) {
        const std::string fragment =
            shaders::ProgramSource(shaders::kComposeFragment, smoothing ? "EDGE_SMOOTHING" : nullptr);
        if (!(smoothing ? composeSmoothed_ : compose_)
                 .Build(shaders::kComposeVertex, fragment.c_str(), error))
            return false;
    }
    if (!depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
    if (!sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!sun_.Build(shaders::kSunVertex, shaders::kSunFragment, error)) return false;
    particles_ = std::make_unique<ParticlePass>();
    if (!particles_->Initialize(error)) return false;
    // A core profile draws nothing without a vertex array bound, even when the shader reads no
    // attributes. This empty one serves such draws.
    glGenVertexArrays(1, &emptyVao_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // A software rasterizer pays for every sample and every pixel on the CPU: the quality levels
    // drop multisampling there (see QualityLevel::antiAliasingOnSoftware).
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which must not reach the string's constructor.
    const std::string renderer = name ? name : "";
    QualitySettings::SetSoftwareRenderer(renderer.find("llvmpipe") != std::string::npos ||
                                         renderer.find("softpipe") != std::string::npos ||
                                         renderer.find("swrast") != std::string::npos ||
                                         renderer.find("Software Rasterizer") != std::string::npos);
    return true;
}

// Finds or makes the GPU copy of a mesh and marks it as used in this frame. A copy found by id is
// returned without a look at the vertices, so changed geometry needs a new id to be seen. The
// pointer leads into meshes_ and holds until CollectGarbage erases the entry, which RenderFrame
// lets happen only before it gathers its drawables.
Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) {
        it->second.lastUsed = frameNumber_;
        return &it->second;
    }
    GpuMesh g;
    // A weak reference: the cache does not keep the mesh alive, and CollectGarbage can tell when
    // the last owner has let go.
    g.owner = mesh;
    g.indexCount = int(mesh->indices.size());
    const Bounds bounds = mesh->bounds();
    g.boundsCenter = bounds.center();
    g.boundsRadius = bounds.radius();
    g.lastUsed = frameNumber_;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound already. Drawing later binds only
    // the vertex array and gets its indices with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // Locations 0, 1 and 2 carry position, normal and colour, and have to agree with the inputs of
    // the vertex shaders. The offsets are taken from Vertex, so reordering its fields is harmless,
    // but changing their types is not.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    // Unbound so that a later index buffer binding cannot slip into this mesh's vertex array.
    glBindVertexArray(0);
    return &meshes_.emplace(mesh->id(), g).first->second;
}

void Renderer::CollectGarbage() {
    // Meshes whose last owner is gone, or that were not drawn for a while.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // 600 frames are ten seconds at 60 frames a second. A mesh dropped for idleness while its
        // owner lives is simply uploaded again when it is next gathered.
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
        // The key holds the handle's two 32-bit parts, the first in the upper half:
        // 0x0000000300000007 gives {3, 7}. Once the object is gone the handle no longer resolves,
        // and its GPU image can go too.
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

// Textures and renderbuffers have separate name spaces in GL, so colorIsTexture decides which call
// frees the colour. The reset at the end makes a second release do nothing, which RenderFrame
// relies on when it releases unused targets frame after frame.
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

// Makes the target match the request, and returns at once when size and samples already do. The
// kind of colour image is not compared, so a caller must ask for a texture exactly when it asks
// for no samples. A rebuild leaves the new framebuffer bound and its pixels undefined, while an
// early return binds nothing; callers therefore bind what they need afterwards.
void Renderer::EnsureTarget(Target& t, int width, int height, int samples, bool colorTexture) {
    samples = std::min(samples, maxSamples_);
    // One sample is the same as none. Folding the two together keeps the comparison below from
    // rebuilding the target each frame.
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
        // A multisampled renderbuffer cannot be read by a shader, which is why RenderFrame
        // resolves it into a texture first.
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // The depth must have as many samples as the colour, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, colorTexture ? 0 : samples, GL_DEPTH24_STENCIL8, width,
                                     height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("Renderer: a {}x{} render target with {} samples is not complete", width, height,
                        samples);
}

void Renderer::SetCapturing(bool on) {
    capturing_ = on;
}

void Renderer::BindOutput() {
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo_);
    glViewport(0, 0, outputWidth_, outputHeight_);
}

void Renderer::ClearFrame(int width, int height, glm::vec4 color) {
    // A window without any area still gets one pixel, since a target of size zero would not be
    // complete.
    outputWidth_ = std::max(1, width);
    outputHeight_ = std::max(1, height);
    outputFbo_ = 0;
    if (capturing_) {
        EnsureTarget(frame_, outputWidth_, outputHeight_, 0, true);
        outputFbo_ = frame_.fbo;
    }
    BindOutput();
    // The scissor rectangle limits glClear as well, so one left enabled would leave part of the
    // frame uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::RenderFrame(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // A capture keeps the current scale and does not advance the frame number or the clock. It
    // thus repeats the last frame's size and bands, and its extra cost does not enter the dynamic
    // resolution.
    float scale = resolution_.scale();
    if (!capturing_) {
        ++frameNumber_;
        // How long the last frame took, for the dynamic resolution.
        const auto now = std::chrono::steady_clock::now();
        // The first frame has nothing to measure from and reports 0.
        const float lastFrame =
            lastFrameAt_ ? std::chrono::duration<float>(now - *lastFrameAt_).count() : 0.0f;
        lastFrameAt_ = now;
        scale = resolution_.Next(lastFrame);
    }
    stats_ = {};
    // A 1280x800 window at a scale of 0.75 gives a scene of 960x600. Rounding can return the full
    // size for a scale just below 1, so the test for scaling compares sizes and not the scale.
    const int sceneWidth = std::max(1, int(std::lround(float(width) * scale)));
    const int sceneHeight = std::max(1, int(std::lround(float(height) * scale)));
    const bool scaled = sceneWidth != width || sceneHeight != height;
    // Limits of 0 and 1 both end as 0 here, so the choices below agree with what EnsureTarget
    // really builds.
    const int samples = std::min(QualitySettings::effectiveAntiAliasing(), maxSamples_) > 1
                            ? QualitySettings::effectiveAntiAliasing()
                            : 0;
    // Edge smoothing stands in for the samples where there are none, up to the level's size.
    // At a reduced scale the stretch's filtering already softens the edges.
    const bool smoothing =
        samples == 0 && !scaled && QualitySettings::current().SmoothsEdges(sceneWidth, sceneHeight);
    stats_.renderScale = scale;
    stats_.samples = samples;
    stats_.edgeSmoothing = smoothing;
    outputWidth_ = width;
    outputHeight_ = height;
    outputFbo_ = 0;
    if (capturing_) {
        EnsureTarget(frame_, width, height, 0, true);
        outputFbo_ = frame_.fbo;
    }
    // Without samples, scaling or smoothing the scene is drawn straight into the output: no copy.
    const bool direct = samples == 0 && !scaled && !smoothing;
    if (direct) {
        // The images may be large, so they are not kept while nothing draws into them.
        ReleaseTarget(scene_);
        ReleaseTarget(resolved_);
    } else {
        // Without samples the colour is a texture that the compose pass reads directly. With
        // samples it is a renderbuffer, and resolved_ of the same size takes the result.
        EnsureTarget(scene_, sceneWidth, sceneHeight, samples, samples == 0);
        if (samples > 0)
            EnsureTarget(resolved_, sceneWidth, sceneHeight, 0, true);
        else
            ReleaseTarget(resolved_);
    }
    // The size of what the cameras draw into: the output itself, or the scene image.
    stats_.sceneWidth = direct ? width : scene_.width;
    stats_.sceneHeight = direct ? height : scene_.height;
    // Has to come before the drawables are gathered, since they hold pointers into the mesh cache.
    if (frameNumber_ % 120 == 0) CollectGarbage();

    // What can be drawn this frame, placed once for every camera.
    std::vector<Drawable> drawables;
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->isVisible()) continue;
        Drawable d;
        d.renderer = r;
        d.gpu = Upload(r->mesh);
        d.model = r->transform()->localToWorldMatrix();
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
        // stretch by 2 along x halves a normal's x instead of doubling it.
        d.normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        d.center = glm::vec3(d.model * glm::vec4(d.gpu->boundsCenter, 1.0f));
        // The length of each matrix column is the scale along that axis. The largest one is
        // applied to the radius so the sphere still encloses the mesh: 0.5 under a scale of (1, 3,
        // 2) becomes 1.5.
        glm::vec3 scaleOf(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                          glm::length(glm::vec3(d.model[2])));
        d.radius = d.gpu->boundsRadius * std::max({scaleOf.x, scaleOf.y, scaleOf.z});
        d.layer = r->gameObject()->layer();
        // Decides the pass: these are blended far to near after the sky, the others are drawn
        // before it and write depth.
        d.transparent = r->color.a < 0.999f;
        drawables.push_back(d);
    }

    Camera* mainCamera = Camera::main();
    // Comes before the cameras because RenderCamera reads the shadow map and the box it covers.
    // The result is shared by all cameras of the frame.
    RenderShadowMap(drawables, mainCamera);

    sceneFbo_ = direct ? outputFbo_ : scene_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneWidth, sceneHeight);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<Camera*> cameras = Camera::allCameras();
    // The first camera on the screen clears it itself when it covers all of it and paints every
    // pixel (its sky or its colour): then clearing here would only touch every pixel once more.
    const auto onScreen =
        std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture.get(); });
    const bool paintedByCamera = onScreen != cameras.end() && (*onScreen)->rect.xMin() <= 0.0f &&
                                 (*onScreen)->rect.yMin() <= 0.0f && (*onScreen)->rect.xMax() >= 1.0f &&
                                 (*onScreen)->rect.yMax() >= 1.0f &&
                                 ((*onScreen)->clearFlags == Camera::ClearFlags::Skybox ||
                                  (*onScreen)->clearFlags == Camera::ClearFlags::SolidColor);
    if (!paintedByCamera) {
        // This dark grey remains wherever no camera paints.
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) {
        RenderCamera(*camera, drawables, sceneWidth, sceneHeight);
    }

    if (!direct) {
        // Resolve the samples (into an image of the scene's own format: the window's may differ),
        // then put the scene into the output: stretched, filtered, smoothed.
        if (samples > 0) {
            // The blit averages the samples. Resolving needs source and target rectangles of equal
            // size, so the stretching is left to the compose pass.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
            glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, outputFbo_);
        glViewport(0, 0, width, height);
        // The pass must touch every output pixel and replace it, so depth, blending and scissoring
        // are off.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        ShaderProgram& compose = smoothing ? composeSmoothed_ : compose_;
        compose.Use();
        compose.Set("uScene", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, samples > 0 ? resolved_.color : scene_.color);
        // There is no vertex data: the vertex shader places the three corners by vertex number.
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    // The UI is drawn next and expects the output at its full size, also when the cameras were the
    // last to set framebuffer and viewport.
    BindOutput();
}

// Tests a bounding sphere against planes that face inwards. At a distance of -2 a radius of 3
// still reaches in and passes, while a radius of 1 is out. A sphere near a corner may pass though
// it lies outside, which only costs the dearer shader.
bool Renderer::InShadowBox(const Drawable& d) const {
    for (const glm::vec4& p : shadowBox_)
        if (glm::dot(glm::vec3(p), d.center) + p.w < -d.radius) return false;
    return true;
}

void Renderer::RenderCamera(Camera& camera, const std::vector<Drawable>& drawables, int frameWidth,
                            int frameHeight) {
    // A camera that draws into a texture with a render interval of k draws one of k bands of its
    // picture a frame, and the texture keeps the others: the whole picture every k frames, at an
    // even cost. Its first picture is drawn whole. (On the screen the picture goes with the frame.)
    int bands = 1, band = 0;
    // Asks whether the target exists before the lookup further down creates it. That order is what
    // makes the first picture whole; the other way round, the unpainted bands would show undefined
    // pixels.
    if (camera.renderInterval > 1 && camera.targetTexture.get() &&
        renderTextures_.count(camera.targetTexture->handle().Key())) {
        bands = camera.renderInterval;
        // With an interval of 4, frame 10 draws band 2. A capture repeats the frame number and so
        // redraws the same band.
        band = int(frameNumber_ % bands);
    }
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
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    }
    // The camera's rect, measured on the target it draws into.
    Rect r = camera.rect;
    // Edges are rounded, not widths, so cameras side by side share their border: two halves of a
    // 1281 pixel target both meet at 641, with no gap or overlap.
    int x0 = int(std::round(std::clamp(r.xMin(), 0.0f, 1.0f) * float(targetWidth)));
    int y0 = int(std::round(std::clamp(r.yMin(), 0.0f, 1.0f) * float(targetHeight)));
    int x1 = int(std::round(std::clamp(r.xMax(), 0.0f, 1.0f) * float(targetWidth)));
    int y1 = int(std::round(std::clamp(r.yMax(), 0.0f, 1.0f) * float(targetHeight)));
    // A rect with no area, or one wholly outside the target, draws nothing.
    if (x1 <= x0 || y1 <= y0) return;
    // The band's rows of the rect, and where they lie in its clip space (-1 at the bottom).
    float bandLow = -1.0f, bandHigh = 1.0f;
    if (bands > 1) {
        const int rows = y1 - y0, first = y0;
        // Multiplying before dividing makes the bands meet exactly even when the rows do not
        // divide evenly: 10 rows in 4 bands split at 0, 2, 5, 7 and 10.
        y0 = first + rows * band / bands;
        y1 = first + rows * (band + 1) / bands;
        // With more bands than rows some bands are empty, and their turn passes without drawing.
        if (y1 <= y0) return;
        // Band 1 of 4 in 200 rows covers rows 50 to 100, which is -0.5 to 0 in clip space.
        bandLow = 2.0f * float(y0 - first) / float(rows) - 1.0f;
        bandHigh = 2.0f * float(y1 - first) / float(rows) - 1.0f;
    }
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    // The viewport does not limit glClear. The scissor does, and so protects the other bands and
    // the neighbouring cameras' pictures.
    glEnable(GL_SCISSOR_TEST);

    const Transform* ct = camera.transform();
    const glm::vec3 eye = ct->position();
    const bool perspective = !camera.orthographic;
    // An orthographic camera gets a bound so large that its own far plane decides, and further
    // down it gets no fog either.
    const float drawDistance = perspective ? quality.drawDistance : 1e9f;
    // The camera's projection, its far plane no further than the draw distance.
    glm::mat4 proj = camera.ProjectionMatrix(std::min(camera.farClipPlane, drawDistance));
    if (bands > 1) {
        // Crop the projection to the band, so what lies outside it is culled too.
        const float scale = 2.0f / (bandHigh - bandLow), centre = (bandHigh + bandLow) * 0.5f;
        glm::mat4 crop(1.0f);
        // Maps the band to the full -1..1: for -0.5 to 0 the scale is 4 and the centre -0.25, so y
        // becomes 4y + 1. The offset sits in the fourth column and is multiplied by w, which keeps
        // it right under perspective.
        crop[1][1] = scale;
        crop[3][1] = -scale * centre;
        proj = crop * proj;
    }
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
    const bool shadows = shadowsReady_ && sun;
    // 0 means no fog, and the modes follow in the enum's order: Linear 1, Exponential 2,
    // ExponentialSquared 3. Reordering FogMode would change what the shaders receive.
    const int fogMode = RenderSettings::fog && perspective ? 1 + int(RenderSettings::fogMode) : 0;
    const float ambient = RenderSettings::ambientIntensity;
    // Uniforms belong to a program and stay set, so what is the same for the whole camera is set
    // once here. The draws below add only the values of each object.
    for (ShaderProgram* program : {&lit_, &litShadowed_}) {
        if (program == &litShadowed_ && !shadows) continue;
        program->Use();
        program->Set("uViewProjection", viewProj);
        // Without a sun the light is black, so only the ambient light remains and the direction
        // just has to be valid.
        program->Set("uToSun", sun ? -sun->direction() : glm::vec3(0, 1, 0));
        program->Set("uSunColor", sun ? sun->color * sun->intensity : glm::vec3(0.0f));
        program->Set("uAmbientSky", RenderSettings::ambientSkyColor * ambient);
        program->Set("uAmbientGround", RenderSettings::ambientGroundColor * ambient);
        program->Set("uCameraPosition", eye);
        program->Set("uFogMode", fogMode);
        program->Set("uFogColor", RenderSettings::fogColor);
        program->Set("uFogDensity", RenderSettings::fogDensity);
        program->Set("uFogStart", RenderSettings::fogStartDistance);
        program->Set("uFogEnd", RenderSettings::fogEndDistance);
        program->Set("uDrawDistance", drawDistance);
    }
    if (shadows) {
        litShadowed_.Set("uLightViewProjection", lightViewProjection_);
        litShadowed_.Set("uShadowStrength", std::clamp(sun->shadowStrength, 0.0f, 1.0f));
        litShadowed_.Set("uShadowTexel", 1.0f / float(shadowResolution_));
        litShadowed_.Set("uShadowMap", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera's view mirrors Z (see Camera::worldToCameraMatrix), so front faces turn clockwise.
    glFrontFace(GL_CW);

    // Taken from the cropped projection, so a camera that draws in bands also skips the objects
    // outside its band.
    const auto planes = FrustumPlanes(viewProj);
    std::vector<const Drawable*> transparent;
    // Null forces a Use on the first draw, since the loop above may have left either program
    // bound.
    ShaderProgram* inUse = nullptr;
    // Chooses the shadowed program only for objects that receive shadows and reach into the shadow
    // box; the rest take the cheaper one. inUse saves needless program switches, but holds only as
    // long as nothing else changes the program in between.
    auto draw = [&](const Drawable& d) {
        ShaderProgram* program =
            shadows && d.renderer->receiveShadows && InShadowBox(d) ? &litShadowed_ : &lit_;
        if (program != inUse) {
            program->Use();
            inUse = program;
        }
        program->Set("uModel", d.model);
        program->Set("uNormalMatrix", d.normalMatrix);
        program->Set("uTint", d.renderer->color);
        glBindVertexArray(d.gpu->vao);
        glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += d.gpu->indexCount / 3;
    };
    std::vector<const Drawable*> opaque;
    for (const Drawable& d : drawables) {
        // One bit per layer: a camera sees layer 3 when bit 3 of its mask is set.
        if (!(camera.cullingMask & (1 << d.layer))) continue;
        if (!SphereVisible(planes, d.center, d.radius)) continue;
        (d.transparent ? transparent : opaque).push_back(&d);
    }
    // By queue, then near to far, so hidden pixels fail the depth test before they are shaded.
    auto nearer = [&](const Drawable* a, const Drawable* b) {
        if (a->renderer->renderQueue != b->renderer->renderQueue)
            return a->renderer->renderQueue < b->renderer->renderQueue;
        // Compares the near side of the spheres, not their centres. A ground with its centre 50
        // away and a radius of 60 counts as -10 and comes before a crate 5 away.
        return glm::distance(a->center, eye) - a->radius < glm::distance(b->center, eye) - b->radius;
    };
    std::sort(opaque.begin(), opaque.end(), nearer);
    for (const Drawable* d : opaque)
        draw(*d);
    if (camera.clearFlags == Camera::ClearFlags::Skybox) {
        // Drawn once the opaque depth is there, so the sky need not be shaded behind objects. It
        // uses a program of its own, hence the reset of inUse for the transparent draws.
        DrawSky(viewProj, eye);
        inUse = nullptr;
    }
    if (!transparent.empty()) {
        // Far to near, blended, without writing depth.
        std::sort(transparent.begin(), transparent.end(), [&](const Drawable* a, const Drawable* b) {
            // Only the centres count and the render queue is not consulted, so large transparent
            // objects that overlap may blend in the wrong order.
            return glm::distance(a->center, eye) > glm::distance(b->center, eye);
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Drawable* d : transparent)
            draw(*d);
        // Must be restored: the mask also governs glClear, and the next camera could not clear its
        // depth without it.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Particles face the eye that sees them: only the cameras on the screen draw them (the
    // minimap looks straight down and would need quads of its own).
    if (perspective && !camera.targetTexture.get() && particles_) {
        ParticleView pv;
        pv.eye = eye;
        pv.right = ct->right();
        pv.up = ct->up();
        pv.forward = ct->forward();
        pv.viewProjection = viewProj;
        pv.layerMask = uint32_t(camera.cullingMask);
        ParticleFog fog;
        fog.mode = fogMode;
        fog.color = RenderSettings::fogColor;
        fog.density = RenderSettings::fogDensity;
        fog.start = RenderSettings::fogStartDistance;
        fog.end = RenderSettings::fogEndDistance;
        fog.drawDistance = drawDistance;
        // The fade near surfaces reads the scene's depth, copied from the target it is drawn into.
        ParticleDepth depth;
        if (quality.softParticles) {
            depth.fade = true;
            // Particles are drawn only by cameras without a target texture, so the depth to copy
            // is the scene's, at the size of the whole frame and not of the camera's rect.
            depth.framebuffer = sceneFbo_;
            depth.width = frameWidth;
            depth.height = frameHeight;
            depth.nearPlane = std::max(camera.nearClipPlane, 1e-3f);
            // Kept a little beyond the near plane, so the depth range is not empty even with odd
            // clip planes.
            depth.farPlane = std::max(std::min(camera.farClipPlane, drawDistance), depth.nearPlane + 1e-3f);
        }
        int quads = 0;
        bool softened = false;
        const int draws = particles_->Draw(pv, fog, depth, quads, softened);
        // Stays true once any camera has softened its particles, while the counts add up over the
        // cameras.
        stats_.softParticles = stats_.softParticles || softened;
        stats_.particles += quads;
        stats_.particleDraws += draws;
        stats_.drawCalls += draws;
    }
    glBindVertexArray(0);
    // Scissor, culling and winding return to the GL defaults, so the passes that follow are not
    // cut to this camera's rect.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// Reads back what was last drawn into frame_, so a frame must have been drawn with capturing on.
// Before that there is no framebuffer, and the result is empty with a width and height of 0.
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
    // Copied row by row in reverse: of three rows, the first comes from row 2 and the last from
    // row 0.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + long(size_t(height - 1 - y) * row), row,
                    flipped.begin() + long(size_t(y) * row));
    return flipped;
}

// Gives the GL texture for a name, or 0 when there is none to show. A render texture wins over an
// image of the same name. It asks for a flip because GL stores its bottom row first, while
// uploaded images are used as they are.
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
        // The lookup creates an empty entry, whose zero id triggers the upload. The pixels are
        // sent only that once; the copy then serves until the Texture2D is gone, so later changes
        // to its pixels do not show.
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
