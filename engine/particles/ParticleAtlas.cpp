#include "engine/particles/ParticleAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice, for ragged edges that do not look drawn with a compass.
float Hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
float Noise(float x, float y) {
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const float fx = x - float(xi), fy = y - float(yi);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi), b = Hash(xi + 1, yi), c = Hash(xi, yi + 1), d = Hash(xi + 1, yi + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
float Fbm(float x, float y) {
    return 0.5f * Noise(x, y) + 0.3f * Noise(x * 2.1f, y * 2.1f) + 0.2f * Noise(x * 4.3f, y * 4.3f);
}

// Each painter maps a point of the cell (x right, y up, both in [-1, 1]) to brightness and alpha.
struct Texel {
    float value;
    float alpha;
};

Texel SoftDot(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float a = std::pow(std::max(0.0f, 1.0f - r), 1.6f);
    return {1.0f, a};
}

// A tongue of flame: wide and round at the bottom, narrowing to a flickering tip, hottest inside.
Texel Flame(float x, float y) {
    const float t = (y + 1.0f) * 0.5f; // 0 at the bottom, 1 at the top
    const float width =
        0.85f * std::pow(std::max(0.0f, 1.0f - t), 0.7f) * (0.75f + 0.25f * std::sin(t * 3.1416f));
    const float bend = 0.12f * std::sin(t * 5.0f + 1.3f) * t;
    const float dx = std::abs(x - bend) / std::max(width, 1e-3f);
    const float bottom = Smooth(-1.0f, -0.55f, y);
    const float ragged = 0.75f + 0.5f * Fbm(x * 3.0f + 7.0f, y * 4.0f);
    const float a = std::clamp((1.0f - dx * dx) * ragged, 0.0f, 1.0f) * bottom;
    return {0.75f + 0.25f * (1.0f - dx), a};
}

// A spark: a bright line with a glow, long along x.
Texel Spark(float x, float y) {
    const float along = std::max(0.0f, 1.0f - std::abs(x));
    const float across = std::exp(-y * y * 90.0f);
    const float glow = std::exp(-(x * x * 2.0f + y * y * 14.0f)) * 0.45f;
    return {1.0f, std::clamp(along * across + glow, 0.0f, 1.0f)};
}

// A puff of smoke: a lumpy ball, denser in the middle.
Texel Smoke(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float lumps = Fbm(x * 2.5f + 3.0f, y * 2.5f + 11.0f);
    const float edge = 0.55f + 0.4f * lumps;
    const float a = Smooth(edge, edge * 0.35f, r) * (0.55f + 0.45f * lumps);
    return {0.8f + 0.2f * lumps, a};
}

// A five-pointed star with a soft rim and a glow.
Texel Star(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float a = std::atan2(x, y);
    const float k = std::cos(std::fmod(a + 31.4159f, 1.2566371f) - 0.6283185f);
    // Distance of the star's edge from the centre at this angle (points at 0.95, valleys at 0.4).
    const float edge = 0.4f + 0.55f * std::pow(std::max(0.0f, (k - 0.809f) / 0.191f), 2.0f);
    const float body = Smooth(edge + 0.04f, edge - 0.04f, r);
    const float glow = std::exp(-r * r * 5.0f) * 0.35f;
    return {1.0f, std::clamp(body + glow, 0.0f, 1.0f)};
}

// A bubble: a thin bright rim, a clear inside and a highlight at the top left.
Texel Bubble(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float rim = std::exp(-std::pow((r - 0.8f) * 11.0f, 2.0f));
    const float inside = r < 0.8f ? 0.18f + 0.25f * r : 0.0f;
    const float hx = x + 0.35f, hy = y - 0.35f;
    const float highlight = std::exp(-(hx * hx + hy * hy) * 40.0f);
    return {1.0f, std::clamp(rim * 0.9f + inside + highlight, 0.0f, 1.0f)};
}

// A leaf: a pointed oval turned on the diagonal, with a darker middle vein.
Texel Leaf(float x, float y) {
    const float u = (x + y) * 0.7071f, v = (y - x) * 0.7071f;
    const float half = 0.38f * (1.0f - u * u);
    const float a = std::abs(u) < 0.95f ? Smooth(half + 0.03f, half - 0.03f, std::abs(v)) : 0.0f;
    const float vein = 1.0f - 0.35f * std::exp(-v * v * 900.0f);
    return {vein, a};
}

// A swirl: two arms of a spiral fading towards the centre, for portals.
Texel Swirl(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float a = std::atan2(y, x);
    const float arms = 0.5f + 0.5f * std::cos(2.0f * a - r * 9.0f);
    const float band = Smooth(1.0f, 0.75f, r) * Smooth(0.1f, 0.35f, r);
    return {1.0f, std::clamp(std::pow(arms, 3.0f) * band, 0.0f, 1.0f)};
}

} // namespace

const ParticleAtlas& ParticleAtlas::Get() {
    static const ParticleAtlas atlas;
    return atlas;
}

ParticleAtlas::ParticleAtlas() : pixels_(size_t(kWidth) * size_t(kHeight) * 4, 0) {
    const std::function<Texel(float, float)> painters[] = {SoftDot, Flame,  Spark, Smoke,
                                                           Star,    Bubble, Leaf,  Swirl};
    for (int cell = 0; cell < int(ParticleSprite::Count); ++cell) {
        const int cx = (cell % kColumns) * kCell, cy = (cell / kColumns) * kCell;
        for (int py = 0; py < kCell; ++py) {
            for (int px = 0; px < kCell; ++px) {
                // Texel centres in [-1, 1]; the outermost ring of texels stays clear so that
                // filtering never bleeds one sprite into its neighbour.
                const float x = (float(px) + 0.5f) / float(kCell) * 2.0f - 1.0f;
                const float y = 1.0f - (float(py) + 0.5f) / float(kCell) * 2.0f;
                Texel t = painters[cell](x * 1.04f, y * 1.04f);
                if (px == 0 || py == 0 || px == kCell - 1 || py == kCell - 1) t.alpha = 0.0f;
                uint8_t* p = &pixels_[(size_t(cy + py) * size_t(kWidth) + size_t(cx + px)) * 4];
                const auto v = uint8_t(std::lround(std::clamp(t.value, 0.0f, 1.0f) * 255.0f));
                p[0] = p[1] = p[2] = v;
                p[3] = uint8_t(std::lround(std::clamp(t.alpha, 0.0f, 1.0f) * 255.0f));
            }
        }
        // The painted texels' reach from the centre, each way, with a texel to spare for filtering.
        int reachX = 0, reachY = 0;
        for (int py = 0; py < kCell; ++py)
            for (int px = 0; px < kCell; ++px)
                if (pixels_[(size_t(cy + py) * size_t(kWidth) + size_t(cx + px)) * 4 + 3] > 0) {
                    reachX = std::max({reachX, kCell / 2 - px, px + 1 - kCell / 2});
                    reachY = std::max({reachY, kCell / 2 - py, py + 1 - kCell / 2});
                }
        extents_[cell] =
            glm::min(glm::vec2(float(reachX + 1), float(reachY + 1)) / float(kCell / 2), glm::vec2(1.0f));
    }
}

glm::vec2 ParticleAtlas::Extent(ParticleSprite sprite) const {
    return extents_[std::clamp(int(sprite), 0, int(ParticleSprite::Count) - 1)];
}

glm::vec4 ParticleAtlas::PaintedUvRect(ParticleSprite sprite) const {
    const glm::vec4 r = UvRect(sprite);
    const glm::vec2 centre(r.x + r.z, r.y + r.w), half(r.z - r.x, r.w - r.y);
    const glm::vec2 cut = half * Extent(sprite) * 0.5f;
    return {centre.x * 0.5f - cut.x, centre.y * 0.5f - cut.y, centre.x * 0.5f + cut.x,
            centre.y * 0.5f + cut.y};
}

glm::vec4 ParticleAtlas::UvRect(ParticleSprite sprite) const {
    const int cell = std::clamp(int(sprite), 0, int(ParticleSprite::Count) - 1);
    const float u0 = float((cell % kColumns) * kCell) / float(kWidth);
    const float v0 = float((cell / kColumns) * kCell) / float(kHeight);
    return {u0, v0, u0 + float(kCell) / float(kWidth), v0 + float(kCell) / float(kHeight)};
}

} // namespace engine
