/*
 * Builds a terrain as plain arrays from a seed: heights, ground weights and scattered props.
 * Generate first looks for a finished copy in a small store guarded by a mutex and otherwise runs
 * GenerateNew. There the order matters: layered noise shapes the heights, which are normalised and
 * stored, and only then can HeightAt and SlopeAt read them back to choose ground layers and to
 * place trees and rocks.
 */
#include "engine/terrain/TerrainGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <mutex>
#include <numeric>
#include <random>
#include <utility>

namespace engine {

namespace {

// Gradient noise with a permutation table from the seed; returns about -1..1.
class Noise {
public:
    // Shuffles 0..255 by the seed and stores the result twice, so nested lookups need no wrapping:
    // the largest index is 255 + 255 + 1 = 511.
    explicit Noise(uint32_t seed) {
        std::iota(perm_.begin(), perm_.begin() + 256, 0);
        std::mt19937 rng(seed);
        std::shuffle(perm_.begin(), perm_.begin() + 256, rng);
        for (int i = 0; i < 256; ++i)
            perm_[256 + i] = perm_[i];
    }
    float operator()(float x, float y) const {
        int xi = int(std::floor(x)), yi = int(std::floor(y));
        float xf = x - float(xi), yf = y - float(yi);
        // The fractions are taken before this mask, which repeats the lattice every 256 cells and
        // also brings negatives into range: -1 becomes 255.
        xi &= 255;
        yi &= 255;
        float u = Fade(xf), v = Fade(yf);
        float n00 = Grad(perm_[perm_[xi] + yi], xf, yf);
        float n10 = Grad(perm_[perm_[xi + 1] + yi], xf - 1, yf);
        float n01 = Grad(perm_[perm_[xi] + yi + 1], xf, yf - 1);
        float n11 = Grad(perm_[perm_[xi + 1] + yi + 1], xf - 1, yf - 1);
        float a = n00 + u * (n10 - n00), b = n01 + u * (n11 - n01);
        return (a + v * (b - a)) * 1.41f;
    }
    float Fbm(float x, float y, int octaves) const {
        float sum = 0, amp = 0.5f, freq = 1, norm = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amp * (*this)(x * freq + float(i) * 17.31f, y * freq - float(i) * 9.17f);
            norm += amp;
            amp *= 0.5f;
            freq *= 2.03f;
        }
        // Dividing by the summed amplitudes (0.875 for three octaves) keeps the range the same for
        // any count; octaves must be at least 1.
        return sum / norm;
    }

private:
    // The curve is level at both ends, so neighbouring cells join without a crease.
    static float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static float Grad(int h, float x, float y) {
        switch (h & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
        }
    }
    std::array<int, 512> perm_{};
};

float Smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

const char* TerrainGenerator::LayerName(int layer) {
    static const char* names[] = {"Grass", "Meadow", "Dirt", "Rock", "Sand"};
    return layer >= 0 && layer < LayerCount ? names[layer] : "?";
}

// Blends the four samples around the point, with outside points clamped to the edge. The cell
// index stops at res - 2 so that i + 1 exists: at the far edge of 513 samples gx is 512, i is 511
// and fx is 1.
float GeneratedTerrain::HeightAt(float x, float z) const {
    const int res = settings.heightmapResolution;
    float gx = std::clamp(x / settings.size.x, 0.0f, 1.0f) * float(res - 1);
    float gz = std::clamp(z / settings.size.z, 0.0f, 1.0f) * float(res - 1);
    int i = std::min(int(gx), res - 2), j = std::min(int(gz), res - 2);
    float fx = gx - float(i), fz = gz - float(j);
    auto h = [&](int a, int b) { return heights[size_t(b) * res + a]; };
    float top = h(i, j) + fx * (h(i + 1, j) - h(i, j));
    float bottom = h(i, j + 1) + fx * (h(i + 1, j + 1) - h(i, j + 1));
    return (top + fz * (bottom - top)) * settings.size.y;
}

// Compares the heights one x sample spacing to either side; a rise of 1 per unit gives atan(1), or
// 45 degrees.
float GeneratedTerrain::SlopeAt(float x, float z) const {
    const float d = settings.size.x / float(settings.heightmapResolution - 1);
    float dx = (HeightAt(x + d, z) - HeightAt(x - d, z)) / (2 * d);
    float dz = (HeightAt(x, z + d) - HeightAt(x, z - d)) / (2 * d);
    return std::atan(std::sqrt(dx * dx + dz * dz)) * 57.2957795f;
}

namespace {
// The last terrains made: a scene loaded again (each mission reloads its valley) gets a copy
// instead of generating the same heights, layers and props again. Loads run on worker threads.
struct Recent {
    std::mutex mutex;
    // Keyed by the settings as asked, because GenerateNew may raise the resolutions in its result:
    // a request for 2 samples would not match the stored 3.
    std::deque<std::pair<TerrainGeneratorSettings, GeneratedTerrain>> terrains; // as asked for, as made
    static constexpr size_t kKept = 2;
};
Recent& RecentTerrains() {
    static Recent recent;
    return recent;
}
// Compares each field exactly; a setting added to the struct must be added here too, or a terrain
// made with another value would be returned.
bool SameSettings(const TerrainGeneratorSettings& a, const TerrainGeneratorSettings& b) {
    return a.size == b.size && a.heightmapResolution == b.heightmapResolution &&
           a.alphamapResolution == b.alphamapResolution && a.waterLevel == b.waterLevel &&
           a.treesPerKm2 == b.treesPerKm2 && a.rocksPerKm2 == b.rocksPerKm2;
}
} // namespace

GeneratedTerrain TerrainGenerator::Generate(const TerrainGeneratorSettings& settings, uint32_t seed,
                                            const std::function<void(float)>& progress) {
    Recent& recent = RecentTerrains();
    {
        // The lock covers the copy and the progress call, so the callback must not call Generate
        // itself.
        std::lock_guard lock(recent.mutex);
        for (const auto& [asked, t] : recent.terrains)
            if (t.seed == seed && SameSettings(asked, settings)) {
                GeneratedTerrain copy = t;
                if (progress) progress(1.0f);
                return copy;
            }
    }
    GeneratedTerrain made = GenerateNew(settings, seed, progress);
    // Locked again just to store, so other loads can go on while one generates; two threads asking
    // for the same terrain at once may both make it. A hit does not move an entry, so the oldest
    // stored drops out first.
    std::lock_guard lock(recent.mutex);
    recent.terrains.emplace_front(settings, made);
    if (recent.terrains.size() > Recent::kKept) recent.terrains.pop_back();
    return made;
}

GeneratedTerrain TerrainGenerator::GenerateNew(const TerrainGeneratorSettings& settings, uint32_t seed,
                                               const std::function<void(float)>& progress) {
    GeneratedTerrain out;
    out.settings = settings;
    out.seed = seed;
    const int res = std::max(3, settings.heightmapResolution);
    out.settings.heightmapResolution = res;
    Noise hills(seed), detail(seed ^ 0x9e3779b9u), masks(seed * 2654435761u + 7u);
    auto report = [&](float f) {
        if (progress) progress(f);
    };

    // Heights in world units first, normalised at the end.
    std::vector<float> h(size_t(res) * res);
    const float sx = settings.size.x, sz = settings.size.z, sy = settings.size.y;
    for (int j = 0; j < res; ++j) {
        for (int i = 0; i < res; ++i) {
            float x = float(i) / float(res - 1) * sx, z = float(j) / float(res - 1) * sz;
            // Rolling hills.
            float base = hills.Fbm(x / 420.0f, z / 420.0f, 5) * 0.5f + 0.5f;
            float height = 4.0f + base * 80.0f + detail.Fbm(x / 60.0f, z / 60.0f, 3) * 4.0f;
            // Valleys along the zero lines of a broad noise.
            float valley = Smoothstep(0.0f, 0.25f, std::fabs(masks(x / 650.0f + 3.7f, z / 650.0f - 1.3f)));
            // On a zero line only 12 percent of the height above 2 is left: 60 becomes 2 + 58 *
            // 0.12 = 8.96, under the default water level.
            height = 2.0f + (height - 2.0f) * (0.12f + 0.88f * valley);
            // Flat meadows: pull the ground towards one level where the meadow mask is high.
            float meadow = Smoothstep(0.15f, 0.4f, masks(x / 380.0f - 8.1f, z / 380.0f + 4.4f));
            height = height + (32.0f - height) * meadow * 0.85f;
            // A few steep slopes: terraces where the cliff mask is high.
            float cliff = Smoothstep(0.45f, 0.6f, masks(x / 260.0f + 11.0f, z / 260.0f + 5.0f));
            if (cliff > 0.0f) {
                float band = height / 14.0f;
                // Each 14-unit band is flat for three quarters and climbs in the last: with cliff
                // at 1, heights from 28 to 38.5 become 34, and those just under 42 approach 48.
                float terraced =
                    (std::floor(band) + Smoothstep(0.75f, 1.0f, band - std::floor(band))) * 14.0f;
                height = height + (terraced + 6.0f - height) * cliff;
            }
            h[size_t(j) * res + i] = std::clamp(height, 0.0f, sy);
        }
        if (j % 64 == 0) report(0.5f * float(j) / float(res));
    }
    // The middle stays dry and fairly flat: players and showcases start there.
    const float cx = sx * 0.5f, cz = sz * 0.5f;
    for (int j = 0; j < res; ++j)
        for (int i = 0; i < res; ++i) {
            float x = float(i) / float(res - 1) * sx, z = float(j) / float(res - 1) * sz;
            float d = std::sqrt((x - cx) * (x - cx) + (z - cz) * (z - cz));
            float keep = Smoothstep(40.0f, 110.0f, d);
            float& v = h[size_t(j) * res + i];
            // Within 40 units of the centre the ground is at least 14 above the water, and what
            // rises beyond that is halved: with water at 14, a height of 10 becomes 28 and 50
            // becomes 39. The effect fades out by 110 units.
            v = v * keep + std::max(v, settings.waterLevel + 14.0f) * (1.0f - keep) * 0.5f +
                (settings.waterLevel + 14.0f) * (1.0f - keep) * 0.5f;
        }
    out.heights.resize(h.size());
    for (size_t k = 0; k < h.size(); ++k)
        out.heights[k] = std::clamp(h[k] / sy, 0.0f, 1.0f);
    report(0.55f);

    // Ground layers by height, slope and noise.
    const int a = std::max(1, settings.alphamapResolution);
    out.settings.alphamapResolution = a;
    out.alphamaps.assign(size_t(a) * a * LayerCount, 0.0f);
    for (int r = 0; r < a; ++r) {
        for (int c = 0; c < a; ++c) {
            float x = (float(c) + 0.5f) / float(a) * sx, z = (float(r) + 0.5f) / float(a) * sz;
            float height = out.HeightAt(x, z);
            float slope = out.SlopeAt(x, z);
            std::array<float, LayerCount> w{};
            float rock = Smoothstep(24.0f, 36.0f, slope);
            float sand = 1.0f - Smoothstep(settings.waterLevel + 0.5f, settings.waterLevel + 3.5f, height);
            float patch = detail.Fbm(x / 45.0f + 30.0f, z / 45.0f - 12.0f, 3);
            // Same mask, scale and offsets as the flattening above, so meadow cover lies on the
            // flattened ground; change both together.
            float meadow = Smoothstep(0.15f, 0.4f, masks(x / 380.0f - 8.1f, z / 380.0f + 4.4f));
            float dirt = Smoothstep(0.2f, 0.45f, patch) + Smoothstep(14.0f, 24.0f, slope) * 0.5f;
            w[LayerRock] = rock;
            w[LayerSand] = sand * (1.0f - rock);
            // Each layer takes its share of what the earlier ones left, which keeps the sum at 1:
            // rock 0.5 without sand and a dirtShare of 0.5 give dirt 0.25 and leave 0.25 for
            // meadow and grass.
            float rest = std::max(0.0f, 1.0f - w[LayerRock] - w[LayerSand]);
            float dirtShare = std::clamp(dirt, 0.0f, 1.0f);
            w[LayerDirt] = rest * dirtShare;
            rest -= w[LayerDirt];
            w[LayerMeadow] = rest * std::clamp(meadow * 0.9f + patch * 0.2f, 0.0f, 1.0f);
            w[LayerGrass] = std::max(0.0f, rest - w[LayerMeadow]);
            float total = std::accumulate(w.begin(), w.end(), 0.0f);
            for (int l = 0; l < LayerCount; ++l)
                out.alphamaps[(size_t(r) * a + c) * LayerCount + l] =
                    total > 0 ? w[l] / total : (l == 0 ? 1.0f : 0.0f);
        }
        if (r % 64 == 0) report(0.55f + 0.3f * float(r) / float(a));
    }

    // Rocks and trees: jittered grid cells, kept or not by chance and ground.
    std::mt19937 rng(seed ^ 0x51ed27u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto scatter = [&](ScatteredProp::Kind kind, int perKm2) {
        const float area = sx * sz / 1.0e6f;
        // This counts cells, not props: 1400 per square kilometre on 1000 by 1000 gives cells
        // about 26.7 wide, and the tests below thin them out. A count truncated to 0 returns
        // before the division.
        const int count = int(float(perKm2) * area);
        if (count <= 0) return;
        const float cell = std::sqrt(sx * sz / float(count));
        for (float z = 0; z < sz; z += cell) {
            for (float x = 0; x < sx; x += cell) {
                // The five random numbers are drawn before any test, so a rejected spot does not
                // shift the numbers of later cells.
                float px = x + unit(rng) * cell, pz = z + unit(rng) * cell;
                float keep = unit(rng), scale = 0.7f + unit(rng) * 0.8f, yaw = unit(rng) * 360.0f;
                if (px < 4 || pz < 4 || px > sx - 4 || pz > sz - 4) continue;
                float height = out.HeightAt(px, pz), slope = out.SlopeAt(px, pz);
                if (height < settings.waterLevel + 1.0f) continue;
                // Keep the start area open.
                if (std::hypot(px - cx, pz - cz) < 25.0f) continue;
                // Trees pass on about 60 percent of spots where woods is 0.5 and on all from about
                // 0.84, up to 22 degrees. Rocks pass on 55 percent up to 15 degrees, rising to 95
                // percent from 35.
                if (kind == ScatteredProp::Kind::Tree) {
                    float woods = masks(px / 200.0f + 40.0f, pz / 200.0f) * 0.5f + 0.5f;
                    if (slope > 22.0f || keep > woods * 1.2f) continue;
                } else if (keep > 0.55f + Smoothstep(15.0f, 35.0f, slope) * 0.4f) {
                    continue;
                }
                out.props.push_back({kind, glm::vec3(px, height, pz), scale, yaw});
            }
        }
    };
    // Both calls draw from one generator, so a new tree count can also move the rocks.
    scatter(ScatteredProp::Kind::Tree, settings.treesPerKm2);
    scatter(ScatteredProp::Kind::Rock, settings.rocksPerKm2);
    report(1.0f);
    return out;
}

} // namespace engine
