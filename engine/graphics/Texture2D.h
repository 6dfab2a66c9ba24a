// Texture2D: an RGBA image made by content code (sprites, icons), registered by name for UI
// images and GUI textures.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D final : public Object {
public:
    // `pixels` holds width * height RGBA bytes, top row first; a wrong size is padded with clear.
    Texture2D(std::string textureName, int width, int height, std::vector<uint8_t> pixels);
    const char* GetTypeName() const override { return "Texture2D"; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    static Texture2D* Register(std::unique_ptr<Texture2D> texture);
    static Texture2D* Find(const std::string& name);
    static void ClearRegistry();

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

} // namespace engine
