// MeshRenderer: draws a mesh at its object's transform, tinted, casting and receiving shadows.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer final : public Behaviour {
    KES_COMPONENT(MeshRenderer, Behaviour)
public:
    MeshRenderer();
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    std::shared_ptr<const Mesh> mesh;
    // Multiplied into the vertex colours.
    glm::vec4 color{1.0f};
    bool castShadows = true;
    bool receiveShadows = true;
    // Opaque renderers draw in ascending queue, near to far within one. A large surface that the
    // others mostly hide (water under the land) goes in the late queue: drawn after them, its
    // hidden pixels fail the depth test instead of being shaded and then painted over.
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kLateOpaqueQueue = 2450;
    int renderQueue = kOpaqueQueue;

    void SetMesh(Mesh m) { mesh = std::make_shared<const Mesh>(std::move(m)); }
    // Enabled, on an active object of a running scene, with something to draw.
    bool isVisible() const;

    // Every renderer that exists (templates included); the renderer filters with isVisible().
    static const std::vector<MeshRenderer*>& all();
};

} // namespace engine
