// The atlas's sprites are drawn on quads cut to what they paint: nothing painted lies outside the
// cut (the picture is the same), and the cut saves pixels where the shape allows (the flame).
#include "engine/particles/ParticleAtlas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ParticleAtlas, SpritesAreCutToWhatTheyPaintAndNoMore) {
    const ParticleAtlas& atlas = ParticleAtlas::Get();
    const int half = ParticleAtlas::kCell / 2;
    for (int cell = 0; cell < int(ParticleSprite::Count); ++cell) {
        const auto sprite = ParticleSprite(cell);
        const glm::vec2 extent = atlas.Extent(sprite);
        ASSERT_GT(extent.x, 0.0f) << cell;
        ASSERT_LE(extent.x, 1.0f) << cell;
        ASSERT_GT(extent.y, 0.0f) << cell;
        ASSERT_LE(extent.y, 1.0f) << cell;
        const int cx = (cell % ParticleAtlas::kColumns) * ParticleAtlas::kCell;
        const int cy = (cell / ParticleAtlas::kColumns) * ParticleAtlas::kCell;
        int outside = 0;
        for (int py = 0; py < ParticleAtlas::kCell; ++py)
            for (int px = 0; px < ParticleAtlas::kCell; ++px) {
                const float dx = std::abs(float(px) + 0.5f - float(half)) / float(half);
                const float dy = std::abs(float(py) + 0.5f - float(half)) / float(half);
                const uint8_t alpha =
                    atlas.pixels()[(size_t(cy + py) * ParticleAtlas::kWidth + size_t(cx + px)) * 4 + 3];
                outside += (dx > extent.x || dy > extent.y) && alpha > 0;
            }
        EXPECT_EQ(outside, 0) << "sprite " << cell << " loses painted texels to its cut";
        const glm::vec4 full = atlas.UvRect(sprite), cut = atlas.PaintedUvRect(sprite);
        EXPECT_NEAR((cut.z - cut.x) / (full.z - full.x), extent.x, 1e-5f);
        EXPECT_NEAR((cut.x + cut.z) * 0.5f, (full.x + full.z) * 0.5f, 1e-6f) << "about the same centre";
    }
    EXPECT_LT(atlas.Extent(ParticleSprite::Flame).x, 0.85f) << "a flame tongue is narrower than its cell";
}

} // namespace
} // namespace engine
