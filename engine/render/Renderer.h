// Renderer: the forward OpenGL 3.3 renderer. It only reads the scene: cameras in depth order,
// the sun, mesh renderers, RenderSettings and the quality level. Each frame it draws the cameras
// into the window, or into an off-screen scene image (multisampled or at a lower resolution) that
// one pass then resolves or stretches into the window; the UI is drawn over that. Screenshots draw
// the frame again into an off-screen image of the window's size and read it back. Needs a current
// GL context.
#pragma once

#include "engine/render/DynamicResolution.h"
#include "engine/render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;
class ParticlePass;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int shadowCasters = 0;
    int64_t triangles = 0;
    float renderScale = 1.0f;            // the 3D scene's share of the frame's resolution
    int sceneWidth = 0, sceneHeight = 0; // the pixels the cameras drew the scene at
    int samples = 0;                     // multisampling used
    bool edgeSmoothing = false;
    int particles = 0;          // particles drawn
    int particleDraws = 0;      // their draws, one per particle material (also counted in drawCalls)
    bool softParticles = false; // particles faded where they meet the scene's surfaces
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false (with the reason) when the GL context cannot run them.
    bool Initialize(std::string* error);

    // Draws every camera into the output (the window, or the capture image while capturing) and
    // leaves the output bound for the UI.
    void RenderFrame(int width, int height);
    // Only clears the output (the empty frame of the benchmark).
    void ClearFrame(int width, int height, glm::vec4 color);
    // Binds the output as the draw target (the UI draws into it).
    void BindOutput();
    // While on, frames go into an off-screen image instead of the window, and the dynamic
    // resolution neither measures them nor changes its scale: a screenshot draws the last frame
    // again, as it was shown.
    void SetCapturing(bool on);
    // RGBA bytes of the capture image, top row first.
    std::vector<uint8_t> ReadFrameImage(int& width, int& height);

    // GL texture of a registered RenderTexture or Texture2D by name (0: none). `flipY` is set for
    // images rendered by GL (bottom row first).
    unsigned TextureFor(const std::string& name, bool& flipY);

    const RenderStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        glm::vec3 boundsCenter{0.0f}; // of the mesh, which cannot change once shared
        float boundsRadius = 0.0f;
        std::weak_ptr<const Mesh> owner;
        int64_t lastUsed = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
        bool colorIsTexture = false;
    };
    // One mesh of a frame, culled and drawn by the passes.
    struct Drawable {
        MeshRenderer* renderer;
        GpuMesh* gpu;
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec3 center;
        float radius;
        int layer;
        bool transparent;
    };

    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void CollectGarbage();
    void EnsureTarget(Target& t, int width, int height, int samples, bool colorTexture);
    void ReleaseTarget(Target& t);
    void RenderShadowMap(const std::vector<Drawable>& drawables, Camera* mainCamera);
    // Whether a drawable reaches into the box the shadow map covers.
    bool InShadowBox(const Drawable& d) const;
    void RenderCamera(Camera& camera, const std::vector<Drawable>& drawables, int frameWidth,
                      int frameHeight);
    void DrawSky(const glm::mat4& viewProjection, const glm::vec3& cameraPosition);

    // The lit meshes without and with the sun's shadow lookup; the scene image put into the
    // window without and with edge smoothing.
    ShaderProgram lit_, litShadowed_, depth_, sky_, sun_, compose_, composeSmoothed_;
    std::unique_ptr<ParticlePass> particles_;
    unsigned emptyVao_ = 0; // for the draws that make their vertices from gl_VertexID
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    int shadowResolution_ = 0;
    bool shadowsReady_ = false;
    glm::mat4 lightViewProjection_{1.0f};
    // The box the shadow map covers, as planes facing inside: what lies wholly outside it is lit
    // everywhere and is drawn without looking the map up.
    std::array<glm::vec4, 6> shadowBox_{};
    int maxSamples_ = 0;
    // The scene (multisampled or scaled; unused when drawn straight into the output), the
    // multisampled scene's resolved copy, and the capture image that stands in for the window.
    Target scene_, resolved_, frame_;
    bool capturing_ = false;
    unsigned sceneFbo_ = 0;  // where the cameras draw this frame
    unsigned outputFbo_ = 0; // the window (0) or the capture image
    int outputWidth_ = 0, outputHeight_ = 0;
    DynamicResolution resolution_;
    std::optional<std::chrono::steady_clock::time_point> lastFrameAt_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, Target> renderTextures_;
    struct GpuTexture {
        unsigned id = 0;
    };
    std::unordered_map<uint64_t, GpuTexture> textures_;
    int64_t frameNumber_ = 0;
    RenderStats stats_;
};

} // namespace engine
