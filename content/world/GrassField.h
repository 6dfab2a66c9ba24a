// GrassField: tufts of grass and flowers on the open ground near the camera. The ground is cut into
// square patches, each with a dense and a sparse mesh of tufts; each frame a patch near the camera
// shows its dense mesh, a farther one its sparse mesh, and beyond that nothing, so the grass thins
// with distance. How far it reaches follows the quality level (none at Low).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
struct GeneratedTerrain;
}

namespace content {

struct GrassGround;

class GrassField final : public engine::Behaviour {
    KES_COMPONENT(GrassField, engine::Behaviour)
public:
    struct Patch {
        glm::vec2 corner{0.0f}; // in the terrain's units
        glm::vec3 center{0.0f}; // in the world
        // Made when the camera first comes near, removed when it is well away.
        engine::Ref<engine::GameObject> holder;
        engine::Ref<engine::MeshRenderer> dense, sparse;
    };
    std::vector<Patch> patches;
    // Metres from the camera where the dense grass gives way to the sparse and the sparse to none,
    // per quality level (Low, Medium, High).
    std::vector<glm::vec2> reachByQuality{{0.0f, 0.0f}, {14.0f, 28.0f}, {28.0f, 56.0f}};

    void LateUpdate() override;

    // Patches of grass over `terrain` placed at `origin`, under a new object named "Grass".
    static GrassField* Build(const engine::GeneratedTerrain& terrain, const glm::vec3& origin,
                             float patchSize = 16.0f);
    // Patches showing their dense and their sparse mesh this frame.
    int denseShown() const { return dense_; }
    int sparseShown() const { return sparse_; }

private:
    std::shared_ptr<const GrassGround> ground_;
    int dense_ = 0, sparse_ = 0;
};

} // namespace content
