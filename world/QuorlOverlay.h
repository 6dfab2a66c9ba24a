// QuorlOverlay: a level designer's view of the population, toggled with F8: the minimum, maximum
// and despawn radii drawn on the ground around the player, the registry against its cap, each
// record's population against its limit, and the last candidate point with why it was taken or
// dropped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Mesh.h"

#include <string>
#include <vector>

namespace Quorl {

class QuorlSystem;

class QuorlOverlay final : public engine::Behaviour {
    KES_COMPONENT(QuorlOverlay, engine::Behaviour)
public:
    bool visible = false;

    void Update() override;
    void OnGUI() override;
    void OnDisable() override;

    // The text lines the overlay shows for a system.
    static std::vector<std::string> Lines(const QuorlSystem& system);
    // Rings of the three radii around `centre`, lifted above the ground under each point.
    static engine::Mesh Rings(const QuorlSystem& system, const engine::Vector3& centre);

private:
    engine::Ref<engine::GameObject> rings_;
    engine::Vector3 builtAt_{1e9f};
};

} // namespace Quorl
