// RenderTexture: an image a camera draws into (the minimap), shown by UI images and GUI textures
// that name it. Registered by name; the renderer keeps its GPU copy.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {

class RenderTexture final : public Object {
public:
    RenderTexture(std::string textureName, int width, int height);
    const char* GetTypeName() const override { return "RenderTexture"; }

    int width() const { return width_; }
    int height() const { return height_; }

    // Replaces a texture of the same name.
    static RenderTexture* Register(std::unique_ptr<RenderTexture> texture);
    static RenderTexture* Find(const std::string& name);
    static void ClearRegistry();

private:
    int width_;
    int height_;
};

} // namespace engine
