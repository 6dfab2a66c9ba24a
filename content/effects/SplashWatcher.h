// SplashWatcher: on a body of water, throws up a splash where the player or an animal (tagged
// "Player" or "Enemy") breaks the surface going in, and again every few strides while it wades.
// The surface is this object's height.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace content {

class SplashWatcher final : public engine::Behaviour {
    KES_COMPONENT(SplashWatcher, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> splash;
    // Metres waded between splashes.
    float strideMetres = 1.6f;
    // Seconds between looks for who is about.
    float lookEvery = 0.5f;

    void Update() override;
    int splashes() const { return splashes_; }

private:
    struct Wader {
        bool under = false;
        glm::vec2 lastSplash{0.0f};
    };
    std::vector<engine::Ref<engine::GameObject>> watched_;
    std::unordered_map<uint32_t, Wader> state_;
    float nextLook_ = 0.0f;
    int splashes_ = 0;
};

} // namespace content
