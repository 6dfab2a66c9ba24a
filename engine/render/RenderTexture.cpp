/*
 * Owns render textures by name in a shared map; callers get bare pointers that stay valid until
 * the entry is replaced or the registry is cleared.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<RenderTexture>>& registry() {
    static std::map<std::string, std::unique_ptr<RenderTexture>> r;
    return r;
}
} // namespace

RenderTexture::RenderTexture(std::string textureName, int width, int height)
    : Object(std::move(textureName)), width_(std::clamp(width, 1, 4096)),
      height_(std::clamp(height, 1, 4096)) {}

RenderTexture* RenderTexture::Register(std::unique_ptr<RenderTexture> texture) {
    auto& slot = registry()[texture->name];
    // Registering a name again destroys the texture that held it, so pointers from an earlier
    // Find() must not be used afterwards.
    slot = std::move(texture);
    return slot.get();
}

RenderTexture* RenderTexture::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

void RenderTexture::ClearRegistry() {
    registry().clear();
}

} // namespace engine
