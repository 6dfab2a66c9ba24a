// HitFlash: a struck animal's model flashes red for a moment, so a landed bite shows where it landed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/glm.hpp>

#include <vector>

class HitFlash final : public engine::Behaviour {
    KES_COMPONENT(HitFlash, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The tint multiplied into the model while it flashes, and for how long (seconds).
    glm::vec4 tint{1.9f, 0.55f, 0.5f, 1.0f};
    float seconds = 0.15f;

    // A bite of `amount` landed (the animal controller's message).
    void OnBitten(int amount);
    void Update() override;
    void OnDisable() override { Restore(); }
    bool isFlashing() const { return !saved_.empty(); }

private:
    void Restore();
    struct Saved {
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec4 color;
    };
    std::vector<Saved> saved_;
    float until_ = 0.0f;
};
