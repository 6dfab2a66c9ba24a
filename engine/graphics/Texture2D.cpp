/*
 * Holds RGBA pixel buffers and a registry that owns textures by name until they are replaced or
 * ClearRegistry runs; Find only lends plain pointers.
 */
#include "engine/graphics/Texture2D.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Texture2D>>& registry() {
    static std::map<std::string, std::unique_ptr<Texture2D>> r;
    return r;
}
} // namespace

Texture2D::Texture2D(std::string textureName, int width, int height, std::vector<uint8_t> pixels)
    : Object(std::move(textureName)), width_(std::clamp(width, 1, 4096)),
      height_(std::clamp(height, 1, 4096)), pixels_(std::move(pixels)) {
    // Surplus bytes are cut too, so the buffer matches the clamped size: 0 by 0 becomes 1 by 1
    // with four bytes.
    pixels_.resize(size_t(width_) * size_t(height_) * 4, 0);
}

Texture2D* Texture2D::Register(std::unique_ptr<Texture2D> texture) {
    auto& slot = registry()[texture->name];
    // Reusing a name destroys the previous texture, and pointers to it from Register or Find
    // dangle.
    slot = std::move(texture);
    return slot.get();
}

Texture2D* Texture2D::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

void Texture2D::ClearRegistry() {
    registry().clear();
}

} // namespace engine
