/*
 * Walks an object to a destination and turns it towards another, once per physics step.
 * StartScriptedMove loads the order into the fields, and FixedUpdate then steers from them, either
 * by setting the position directly or through MoveTowardsTarget and a character controller. Both
 * ways end in Arrive, which tells the waiting event step to go on. The stopSending flag keeps that
 * signal to one per start.
 */
#include "world/MovingLookingEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

void MovingLookingEvent::RegisterMethods(MethodTable& table) {
    table.Add("MoveTowardsTarget", &MovingLookingEvent::MoveTowardsTarget);
}

void MovingLookingEvent::StartScriptedMove(Transform* destination, Transform* lookAt, bool stop,
                                           rpg::EventStep* from) {
    destinationObject = destination;
    lookAtObject = lookAt;
    onMoving = destination != nullptr;
    onLooking = lookAt != nullptr;
    stopWhenReach = stop;
    source = from;
    stopSending = false;
    // Nothing to walk to: there is no arrival to wait for.
    if (!destination && from) {
        // The flag goes up before GoOn, so if that call starts another move, the flag that move
        // resets is not overwritten afterwards.
        stopSending = true;
        from->GoOn();
    }
}

void MovingLookingEvent::FixedUpdate() {
    const float dt = Time::deltaTime();
    Transform* self = transform();
    if (onLooking && lookAtObject) {
        Vector3 direction = lookAtObject->position() - self->position();
        if (lockYAngle) direction.y = 0.0f;
        // A zero vector has no direction to normalize, so the rotation is left as it is.
        if (glm::length(direction) > 0.0f) {
            const Quaternion look = glm::quatLookAtLH(glm::normalize(direction), Vector3(0, 1, 0));
            // Turns by a share of the remaining angle: lookSpeed 5 with a dt of 0.02 covers 10% of
            // it per step. The clamp stops a long step from overshooting.
            self->SetRotation(glm::slerp(self->rotation(), look, glm::clamp(dt * lookSpeed, 0.0f, 1.0f)));
        }
    }
    if (onMoving && !useCharacterController) {
        // The position is copied each step, so the walk still has a goal if the object reference
        // becomes null.
        if (destinationObject) destinationPosition = destinationObject->position();
        const Vector3 from = self->position();
        const float d = glm::distance(from, destinationPosition);
        if (d >= reachDistance) {
            const float step = moveSpeed * dt;
            // Lands exactly on the goal when the rest is no longer than one step (0.1 at speed 5
            // and dt 0.02), instead of swinging past it.
            self->SetPosition(d <= step || d == 0.0f ? destinationPosition
                                                     : from + (destinationPosition - from) / d * step);
        }
        // Uses the distance measured before the step, so a walk that just came into reach arrives
        // on the next one.
        if (d <= reachDistance) Arrive();
    }
    if (onMoving && useCharacterController) {
        Vector3 target = destinationPosition;
        if (destinationObject) target = destinationPosition = destinationObject->position();
        MoveTowardsTarget(target);
    }
}

void MovingLookingEvent::MoveTowardsTarget(Vector3 target) {
    const Vector3 offset = target - transform()->position();
    if (glm::length(offset) > reachDistance) {
        if (auto* controller = GetComponent<CharacterController>())
            controller->Move(glm::normalize(offset) * moveSpeed * Time::deltaTime());
    } else {
        Arrive();
    }
}

void MovingLookingEvent::Arrive() {
    // Flags are cleared before the message and GoOn, so a new move begun by either is not switched
    // off here.
    if (stopWhenReach) {
        onMoving = false;
        onLooking = false;
    }
    if (!sendMsgWhenReact.empty()) gameObject()->SendMessage(sendMsgWhenReact);
    if (source && !stopSending) {
        stopSending = true;
        source->GoOn();
    }
}
