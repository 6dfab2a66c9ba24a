// MovingLookingEvent: one step of a scripted event that walks its object to a destination and turns
// it towards another object, then tells the event step that started it to go on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "packages/rpg/EventStep.h"
#include "packages/rpg/ScriptedMover.h"

#include <string>

class MovingLookingEvent final : public engine::Behaviour, public rpg::ScriptedMover {
    KES_COMPONENT(MovingLookingEvent, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Vector3 destinationPosition{0.0f};
    engine::Ref<engine::Transform> destinationObject;
    float moveSpeed = 5.0f;
    engine::Vector3 lookToRotation{0.0f};
    engine::Ref<engine::Transform> lookAtObject;
    float lookSpeed = 5.0f;
    bool onMoving = false;
    bool onLooking = false;
    bool useCharacterController = false;
    bool lockYAngle = false;
    float reachDistance = 0.1f;
    std::string sendMsgWhenReact;
    bool stopWhenReach = false;
    bool stopSending = false;
    engine::Ref<rpg::EventStep> source;

    void FixedUpdate() override;
    void MoveTowardsTarget(engine::Vector3 target);

    void StartScriptedMove(engine::Transform* destination, engine::Transform* lookAt, bool stopWhenReach,
                           rpg::EventStep* source) override;

private:
    void Arrive();
};
