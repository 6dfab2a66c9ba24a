// SpawnNode: holds the members of one spawned group under its children holder and shows or hides
// them by the player's distance; an empty node goes back to the pool (or is destroyed).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Quorl::Utility {

class SpawnNode final : public engine::Behaviour {
    KES_COMPONENT(SpawnNode, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    int32_t CurrentChildren = 0;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> SpawnNodeParent;
    engine::Ref<engine::GameObject> ChildrenHolder;
    engine::Ref<engine::GameObject> ObjectPool;
    float Distance = 0.0f;
    bool UsingObjectPooling = false;
    int32_t despawnDistance = 0;
    int32_t deactivateDistance = 0;
    float UpdateFrequency = 1.0f;

    void Start() override;
    void Initialize();
    void CheckNode();
};

} // namespace Quorl::Utility
