// MoveStep: an event step that walks an object (an NPC) to a spot and turns it towards another,
// through the object's scripted mover; the event goes on when the mover reports its arrival.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "packages/rpg/EventStep.h"

namespace rpg {

class MoveStep final : public EventStep {
    KES_COMPONENT(MoveStep, EventStep)
public:
    // The object moved; it carries a ScriptedMover.
    engine::Ref<engine::GameObject> mover;
    engine::Ref<engine::Transform> destination;
    // Turned towards while moving; the player when unset and `lookAtPlayer` is set.
    engine::Ref<engine::Transform> lookAt;
    bool lookAtPlayer = true;
    bool stopWhenReach = true;

protected:
    void Begin() override;
};

} // namespace rpg
