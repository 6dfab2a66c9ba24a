// ParticleAtlas: the sprites particles are drawn with, painted once at start into one RGBA image
// (a soft dot, a flame tongue, a spark, a smoke puff, a star, a bubble, a leaf, a swirl). The
// sprites are white with their shape in alpha; the particle's colour tints them.
#pragma once

#include "engine/particles/ParticleSettings.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ParticleAtlas {
public:
    static constexpr int kCell = 64; // pixels per sprite side
    static constexpr int kColumns = 4;
    static constexpr int kRows = 2;
    static constexpr int kWidth = kCell * kColumns;
    static constexpr int kHeight = kCell * kRows;

    // The atlas, painted on first use.
    static const ParticleAtlas& Get();

    // kWidth * kHeight RGBA bytes, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The sprite's corner texture coordinates (u0, v0, u1, v1), v running down the image.
    glm::vec4 UvRect(ParticleSprite sprite) const;
    // How much of its cell, across and up (each from 0 to 1, about the cell's centre), the sprite
    // paints: a quad cut to it draws the same picture with fewer blended pixels (a flame tongue
    // is far narrower than it is tall).
    glm::vec2 Extent(ParticleSprite sprite) const;
    // UvRect cut to the Extent.
    glm::vec4 PaintedUvRect(ParticleSprite sprite) const;

private:
    ParticleAtlas();
    std::vector<uint8_t> pixels_;
    glm::vec2 extents_[int(ParticleSprite::Count)];
};

} // namespace engine
