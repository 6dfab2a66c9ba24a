// ScriptedMover: what a movement step drives: a component that walks and turns its object to a
// target and tells the step to go on once it has arrived. Game code implements it.
#pragma once

#include "engine/core/Transform.h"

namespace rpg {

class EventStep;

class ScriptedMover {
public:
    virtual ~ScriptedMover() = default;
    // Starts moving to `destination` (when set) and turning towards `lookAt` (when set); on arrival
    // the mover calls `source->GoOn()` once.
    virtual void StartScriptedMove(engine::Transform* destination, engine::Transform* lookAt,
                                   bool stopWhenReach, EventStep* source) = 0;
};

} // namespace rpg
