/*
 * Turns the live particle systems into quads and draws them blended over the scene in one pass.
 * Initialize must succeed before Draw, since it builds the program, the vertex layout and the
 * atlas texture. Draw first has the batcher build its vertices, because CopyDepth measures their
 * box on the screen and the upload then sends the same vertices. The buffers and the depth copy
 * are kept between frames: the index buffer is refilled only to grow, and the copy is remade only
 * when the target's size or depth format changes.
 */
#include "engine/render/ParticlePass.h"
#include "engine/render/GlApi.h"

#include "engine/particles/ParticleAtlas.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/SoftParticles.h"
#include "engine/platform/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

namespace {

#ifdef GL_DEPTH_COMPONENT32
// CopyDepth picks this when the window reports 32 depth bits and no stencil.
constexpr GLenum kDepth32 = GL_DEPTH_COMPONENT32;
#else
// GL ES has no 32-bit integer depth format; its window depth is 24-bit, so this is never asked for.
constexpr GLenum kDepth32 = GL_DEPTH_COMPONENT24;
#endif

// Fog is worked out per vertex, as for the meshes. Alpha-blended particles take on the fog's
// colour; additive ones fade to nothing, since they only add light.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uDrawDistance;
uniform int uAdditive;
out vec2 vUv;
out vec4 vColor;
void main() {
    float d = distance(aPosition, uCameraPosition);
    float fog = 0.0;
    if (uFogMode == 1) fog = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    else if (uFogMode == 2) fog = 1.0 - exp(-uFogDensity * d);
    else if (uFogMode == 3) { float f = uFogDensity * d; fog = 1.0 - exp(-f * f); }
    fog = max(fog, smoothstep(uDrawDistance * 0.7, uDrawDistance, d));
    vec4 c = aColor;
    if (uAdditive == 1) c.a *= 1.0 - fog;
    else c.rgb = mix(c.rgb, uFogColor, fog);
    vColor = c;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uSoft on, the fragment fades by how far in front of the scene's surface it is: the
// scene's depth under it is read from the copy (uDepth, the target's size in uTargetSize).
const char* const kFragmentHead = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform int uSoft;
uniform sampler2D uDepth;
uniform vec2 uTargetSize;
uniform vec2 uNearFar;
uniform float uSoftRange;
out vec4 fragColor;
)";
// Initialize puts the SoftParticles GLSL between the head and this part: the head must come first
// for its #version line, and the soft depth functions must be declared before main calls them.
// Alpha below 0.004, about one step of an 8-bit channel, is discarded, once before the depth is
// read and again after the fade has lowered it.
const char* const kFragmentMain = R"(
void main() {
    vec4 t = texture(uAtlas, vUv);
    float a = t.a * vColor.a;
    if (a < 0.004) discard;
    if (uSoft == 1) {
        float surface = SoftLinearDepth(texture(uDepth, gl_FragCoord.xy / uTargetSize).r, uNearFar.x, uNearFar.y);
        a *= SoftFade(surface, SoftLinearDepth(gl_FragCoord.z, uNearFar.x, uNearFar.y), uSoftRange);
        if (a < 0.004) discard;
    }
    fragColor = vec4(vColor.rgb * t.rgb, a);
}
)";

} // namespace

// Needs the context that made the objects to be current. A name still at 0 was never generated and
// is skipped, as the depth copy's are when no frame was softened.
ParticlePass::~ParticlePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (depthCopy_) glDeleteTextures(1, &depthCopy_);
    if (depthCopyFbo_) glDeleteFramebuffers(1, &depthCopyFbo_);
}

// The program is built first, so a shader that fails to build returns false with none of the
// buffers or textures made.
bool ParticlePass::Initialize(std::string* error) {
    const std::string fragment = std::string(kFragmentHead) + SoftParticles::kGlsl + kFragmentMain;
    if (!program_.Build(kVertex, fragment.c_str(), error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this element buffer binding, so Draw gets the indices back just by
    // binding vao_. It has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          (void*)offsetof(ParticleVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          (void*)offsetof(ParticleVertex, uv));
    glEnableVertexAttribArray(2);
    // Four bytes per colour, normalised: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex),
                          (void*)offsetof(ParticleVertex, color));
    glBindVertexArray(0);

    const ParticleAtlas& atlas = ParticleAtlas::Get();
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ParticleAtlas::kWidth, ParticleAtlas::kHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
    // The mipmaps are made from level 0, so this has to follow the upload; the minifying filter
    // below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 4); // the cells stay apart down to 4 px
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Makes sure the index buffer covers at least this many quads. The pattern is the same for any
// particles, so it is written once and refilled only to grow, by doubling from 256: 600 quads give
// 1024, or 6144 indices. The caller must have vao_ bound, since the element buffer binding belongs
// to the vertex array.
void ParticlePass::EnsureIndices(int quads) {
    if (quads <= indexQuads_) return;
    int grown = std::max(256, indexQuads_);
    while (grown < quads)
        grown *= 2;
    std::vector<uint32_t> indices(size_t(grown) * 6);
    for (int q = 0; q < grown; ++q) {
        const uint32_t v = uint32_t(q) * 4;
        // Two triangles sharing the diagonal from the first to the third corner. Quad 2 starts at
        // vertex 8 and gives 8, 9, 10, 8, 10, 11, so the batcher's four vertices must go round the
        // quad in order.
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices.begin() + long(q) * 6);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    indexQuads_ = grown;
}

// Also returns false when the blit raises a GL error; Draw then goes on without the fade. Once
// past the check for an empty box, it leaves the target's framebuffer bound for both reading and
// drawing, ready for the draws that follow.
bool ParticlePass::CopyDepth(const ParticleView& view, const ParticleDepth& depth) {
    // Only the pixels under the quads: their box on the screen, a pixel wider all round.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // The box starts inside out, so the first vertex sets both of its corners and the later ones
    // widen it.
    for (const ParticleVertex& v : batcher_.vertices()) {
        const glm::vec4 clip = view.viewProjection * glm::vec4(v.position, 1.0f);
        // The division by w below would flip or blow up such a point, so the box cannot be trusted
        // to it.
        if (clip.w <= 1e-4f) {
            // Behind the eye: the quad may reach anywhere on the screen.
            lo = glm::vec2(-1.0f);
            hi = glm::vec2(1.0f);
            break;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const glm::vec2 size(float(depth.width), float(depth.height));
    // From -1..1 to pixels, rounded outward and cut to the target. On a target 1000 wide, x from
    // -0.5 to 0.5 covers 250 to 750 and is widened to 249 to 751.
    const glm::ivec2 from =
        glm::ivec2(glm::clamp(glm::floor((lo * 0.5f + 0.5f) * size) - 1.0f, glm::vec2(0.0f), size));
    const glm::ivec2 to =
        glm::ivec2(glm::clamp(glm::ceil((hi * 0.5f + 0.5f) * size) + 1.0f, glm::vec2(0.0f), size));
    // Quads wholly off one side are clamped to the same edge at both ends, which leaves an empty
    // box. No GL state has been touched yet.
    if (to.x <= from.x || to.y <= from.y) return false;
    // A copy between framebuffers needs the source's own depth format: the renderer's targets
    // keep depth with stencil, the window's is whatever the driver gave it.
    unsigned format = GL_DEPTH24_STENCIL8;
    if (depth.framebuffer == 0) {
        // Asked once and kept, as 0 stands for not yet known.
        if (!windowDepthFormat_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            auto bitsOf = [](GLenum attachment, GLenum what) {
                GLint type = GL_NONE, n = 0;
                glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
                // Asking for the size of an attachment that does not exist is a GL error, so a
                // missing one is reported as 0 bits.
                if (type != GL_NONE)
                    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment, what, &n);
                return n;
            };
            const GLint bits = bitsOf(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
            const GLint stencil = bitsOf(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
            // Stencil decides first, since a depth format with stencil differs from one without
            // even at the same depth bits. Anything else unlisted falls back to 24 bits.
            windowDepthFormat_ = stencil > 0  ? GL_DEPTH24_STENCIL8
                                 : bits == 16 ? GL_DEPTH_COMPONENT16
                                 : bits == 32 ? kDepth32
                                              : GL_DEPTH_COMPONENT24;
        }
        format = windowDepthFormat_;
    }
    // The texture and framebuffer names are made once; a change of size or format only gives the
    // same texture new storage.
    if (!depthCopy_ || depthCopyWidth_ != depth.width || depthCopyHeight_ != depth.height ||
        depthCopyFormat_ != format) {
        if (!depthCopy_) glGenTextures(1, &depthCopy_);
        if (!depthCopyFbo_) glGenFramebuffers(1, &depthCopyFbo_);
        const bool withStencil = format == GL_DEPTH24_STENCIL8;
        glBindTexture(GL_TEXTURE_2D, depthCopy_);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), depth.width, depth.height, 0,
                     withStencil ? GL_DEPTH_STENCIL : GL_DEPTH_COMPONENT,
                     withStencil ? GL_UNSIGNED_INT_24_8 : GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison off, a plain sampler2D reads the stored depth value itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, depthCopyFbo_);
        // Clears both depth and stencil before attaching again. Without it, a change from a format
        // with stencil to one without would leave the texture on the stencil point and the
        // framebuffer incomplete.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER,
                               withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                               depthCopy_, 0);
        // The copy has no colour attachment, so drawing and reading of colour are switched off;
        // desktop GL 3.3 would otherwise call the framebuffer incomplete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        depthCopyWidth_ = depth.width;
        depthCopyHeight_ = depth.height;
        depthCopyFormat_ = format;
    }
    // A multisampled source needs the same rectangle on both sides: the copy has the target's size.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor box also clips a blit, and would leave stale depth outside it. The caller's
    // setting is put back at the end.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, depth.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthCopyFbo_);
    // Empties the queue of earlier errors, so that the check after the blit tells only of the
    // blit.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBlitFramebuffer(from.x, from.y, to.x, to.y, from.x, from.y, to.x, to.y, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    // The window's depth buffer is the driver's choice; where it cannot be copied the particles
    // are drawn without the fade from then on.
    const bool copied = glGetError() == GL_NO_ERROR;
    if (!copied && depth.framebuffer == 0) {
        // Remembered for the life of the pass, so Draw stops trying and the warning is logged
        // once. A failed copy from another framebuffer is tried again at the next Draw.
        windowDepthUnreadable_ = true;
        Debug::LogWarning("Particles: the window's depth cannot be copied; soft particles are off there");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, depth.framebuffer);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return copied;
}

// Both outputs are set before the early return, so a frame without particles reports 0 and false.
int ParticlePass::Draw(const ParticleView& view, const ParticleFog& fog, const ParticleDepth& depth,
                       int& quads, bool& softened) {
    quads = 0;
    softened = false;
    batcher_.Build(ParticleSystem::all(), view);
    if (batcher_.batches().empty()) return 0;
    // CopyDepth comes last in the chain, so nothing is copied when the fade is off, the size is
    // empty or the window is known to be unreadable. It runs before the setup below because it
    // changes texture and framebuffer bindings.
    softened = depth.fade && depth.width > 0 && depth.height > 0 &&
               !(depth.framebuffer == 0 && windowDepthUnreadable_) && CopyDepth(view, depth);
    const auto& vertices = batcher_.vertices();
    quads = batcher_.quadCount();
    glBindVertexArray(vao_);
    EnsureIndices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices.size() * sizeof(ParticleVertex);
    if (bytes > vertexCapacity_) {
        // At least doubles, so a slowly rising particle count does not enlarge the buffer each
        // frame: from 1000 bytes, a need of 1200 gives 2000. The first time it is just the size
        // needed.
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage, so the driver need not wait for draws still reading it.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());

    program_.Use();
    program_.Set("uViewProjection", view.viewProjection);
    program_.Set("uCameraPosition", view.eye);
    program_.Set("uFogMode", fog.mode);
    program_.Set("uFogColor", fog.color);
    program_.Set("uFogDensity", fog.density);
    program_.Set("uFogStart", fog.start);
    program_.Set("uFogEnd", fog.end);
    program_.Set("uDrawDistance", fog.drawDistance);
    program_.Set("uAtlas", 0);
    program_.Set("uSoft", softened ? 1 : 0);
    if (softened) {
        program_.Set("uDepth", 1);
        program_.Set("uTargetSize", glm::vec2(float(depth.width), float(depth.height)));
        program_.Set("uNearFar", glm::vec2(depth.nearPlane, depth.farPlane));
        program_.Set("uSoftRange", SoftParticles::kRange);
        // The depth copy goes on unit 1, matching uDepth; the atlas keeps unit 0.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, depthCopy_);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);

    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden behind the scene, but without depth writes they do not cut holes
    // in one another where their quads overlap.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    int draws = 0;
    for (const ParticleBatch& b : batcher_.batches()) {
        const bool additive = b.blend == ParticleBlend::Additive;
        program_.Set("uAdditive", additive ? 1 : 0);
        // Both blends weigh the source by its alpha; additive keeps all of what lies behind, so it
        // can only brighten.
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The offset is in bytes into the shared index buffer: a batch whose first vertex is 40
        // starts at quad 10, index 60, byte 240. This relies on each batch starting on a multiple
        // of four vertices.
        glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                       (void*)(size_t(b.firstVertex / 4) * 6 * sizeof(uint32_t)));
        ++draws;
    }
    // Blending and depth writes are put back for the next pass; depth testing stays on and face
    // culling stays off.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Unbound so the copy is not left on a texture unit when the next CopyDepth writes into it,
    // with unit 0 active again.
    if (softened) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    return draws;
}

} // namespace engine
