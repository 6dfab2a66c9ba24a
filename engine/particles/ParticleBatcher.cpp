/*
 * Build() first narrows the emitters to those in view, then fills one shared vertex buffer in two
 * passes, alpha-blended before additive. The alpha pass gathers a reference to each particle,
 * sorts them by depth and only then makes quads, while the additive pass goes emitter by emitter.
 * Both passes end in AddQuad(), which appends four vertices or, for a particle that would not
 * show, none. The sorted references hold indices into visible_, so that list must not change until
 * the pass is over.
 */
#include "engine/particles/ParticleBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleAtlas.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Red lands in the lowest byte. The clamp keeps an overbright channel from spilling into its
// neighbour, and rounding turns 0.5 into 128.
uint32_t Pack(glm::vec4 c) {
    auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Whether a sphere is at least partly inside the view-projection's frustum.
bool SphereInView(const glm::mat4& m, glm::vec3 c, float r) {
    // Each clip plane is the matrix's fourth row plus or minus one of the first three; glm indexes
    // the column first, so m[0][3] belongs to the fourth row.
    for (int i = 0; i < 3; ++i) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec4 p(m[0][3] + sign * m[0][i], m[1][3] + sign * m[1][i], m[2][3] + sign * m[2][i],
                        m[3][3] + sign * m[3][i]);
            const float len = glm::length(glm::vec3(p));
            // Dividing by the normal's length gives a distance in world units that can be compared
            // with the radius. A sphere near a frustum corner may pass while outside, which only
            // costs some drawing.
            if (len > 0.0f && (glm::dot(glm::vec3(p), c) + p.w) / len < -r) return false;
        }
    }
    return true;
}

} // namespace

void ParticleBatcher::Build(const std::vector<ParticleSystem*>& systems, const ParticleView& view) {
    visible_.clear();
    sorted_.clear();
    vertices_.clear();
    batches_.clear();
    for (const ParticleSystem* s : systems) {
        if (!s->isVisible()) continue;
        // isVisible() has already ruled out a missing object, so this test must follow it. Layer 3
        // tests mask bit 8.
        if (!(view.layerMask & (1u << uint32_t(s->gameObject()->layer())))) continue;
        if (!SphereInView(view.viewProjection, s->boundsCenter(), s->boundsRadius())) continue;
        visible_.push_back(s);
    }
    for (ParticleBlend blend : {ParticleBlend::Alpha, ParticleBlend::Additive}) {
        const int first = int(vertices_.size());
        if (blend == ParticleBlend::Alpha) {
            // Far to near over every alpha-blended emitter, so nearer particles cover farther ones.
            for (int k = 0; k < int(visible_.size()); ++k) {
                const ParticleSystem& s = *visible_[size_t(k)];
                if (s.settings.blend != blend) continue;
                const glm::mat4 toWorld = s.particleToWorld();
                for (int i = 0; i < s.particleCount(); ++i) {
                    const glm::vec3 p = glm::vec3(toWorld * glm::vec4(s.pool().position[size_t(i)], 1.0f));
                    // Depth is measured along the view axis, not as distance to the eye, and in
                    // the world, so particles of different emitters compare correctly.
                    sorted_.push_back({glm::dot(p - view.eye, view.forward), k, i});
                }
            }
            std::sort(sorted_.begin(), sorted_.end(),
                      [](const Ref& a, const Ref& b) { return a.depth > b.depth; });
            for (const Ref& r : sorted_) {
                const ParticleSystem& s = *visible_[size_t(r.system)];
                AddQuad(s, r.particle, view, s.particleToWorld());
            }
        } else {
            for (const ParticleSystem* s : visible_) {
                if (s->settings.blend != blend) continue;
                const glm::mat4 toWorld = s->particleToWorld();
                for (int i = 0; i < s->particleCount(); ++i)
                    AddQuad(*s, i, view, toWorld);
            }
        }
        // AddQuad() may skip particles, so the count comes from the vertices really added: from 40
        // to 100 vertices is 15 quads.
        const int quads = (int(vertices_.size()) - first) / 4;
        if (quads > 0) batches_.push_back({blend, first, quads});
    }
}

void ParticleBatcher::AddQuad(const ParticleSystem& system, int particle, const ParticleView& view,
                              const glm::mat4& toWorld) {
    const ParticleSettings& s = system.settings;
    const ParticlePool& pool = system.pool();
    const auto u = size_t(particle);
    // EmitAt() keeps lifetimes at 0.001 s or more, so this never divides by zero.
    const float life = std::clamp(pool.age[u] / pool.lifetime[u], 0.0f, 1.0f);
    const glm::vec3 center = glm::vec3(toWorld * glm::vec4(pool.position[u], 1.0f));
    glm::vec4 color = s.color.Evaluate(life);
    if (s.soft) {
        // Fade out what comes close to the eye, instead of a large sprite filling the screen.
        const float depth = glm::dot(center - view.eye, view.forward);
        // Alpha is untouched from 1.5 in front of the eye, halved at 0.9 and zero at 0.3 or
        // nearer.
        color.a *= std::clamp((depth - 0.3f) / 1.2f, 0.0f, 1.0f);
    }
    if (color.a <= 0.004f) return;
    const float half = 0.5f * s.size.Evaluate(life) * pool.scale[u];
    if (half <= 0.0f) return;

    glm::vec3 a, b;
    float halfA = half, halfB = half;
    bool stretched = false;
    if (s.stretch > 0.0f) {
        // The mat3 drops the translation, which must not affect a velocity. Removing the part
        // along the view leaves the motion seen on the screen.
        const glm::vec3 velocity = glm::mat3(toWorld) * pool.velocity[u];
        const glm::vec3 across = velocity - view.forward * glm::dot(velocity, view.forward);
        const float speed = glm::length(across);
        if (speed > 1e-3f) {
            a = across / speed;
            // With the default view axes, forward cross right gives up, so a stretched quad keeps
            // the winding of an unstretched one.
            b = glm::cross(view.forward, a);
            // Only the half-length along the motion grows: speed 10 with stretch 0.02 adds 0.1 at
            // each end, 0.2 in all.
            halfA = half + 0.5f * speed * s.stretch;
            stretched = true;
        }
    }
    // Particles that barely move across the screen have no usable direction, so they fall back to
    // their own rotation.
    if (!stretched) {
        const float c = std::cos(pool.rotation[u]), sn = std::sin(pool.rotation[u]);
        a = view.right * c + view.up * sn;
        b = view.up * c - view.right * sn;
    }
    // The quad cut to what the sprite paints: the same picture, fewer blended pixels.
    const ParticleAtlas& atlas = ParticleAtlas::Get();
    const glm::vec2 painted = atlas.Extent(s.sprite);
    halfA *= painted.x;
    halfB *= painted.y;
    // The texture rectangle must be cut by the same extent as the quad, or the sprite would be
    // squeezed. Its v runs downwards, so the bottom corners take uv.w.
    const glm::vec4 uv = atlas.PaintedUvRect(s.sprite);
    const uint32_t packed = Pack(color);
    const glm::vec3 da = a * halfA, db = b * halfB;
    // Counter-clockwise on the screen: bottom left, bottom right, top right, top left.
    vertices_.push_back({center - da - db, {uv.x, uv.w}, packed});
    vertices_.push_back({center + da - db, {uv.z, uv.w}, packed});
    vertices_.push_back({center + da + db, {uv.z, uv.y}, packed});
    vertices_.push_back({center - da + db, {uv.x, uv.y}, packed});
}

} // namespace engine
