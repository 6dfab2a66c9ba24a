/*
 * Looks up the running engine's physics subsystem; GetIfPresent gives null without an engine or
 * that subsystem, and Get asserts on null.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/runtime/Engine.h"

#include <cassert>

namespace engine {

PhysicsScene& PhysicsScene::Get() {
    PhysicsScene* scene = GetIfPresent();
    assert(scene && "the physics subsystem is not installed");
    return *scene;
}

PhysicsScene* PhysicsScene::GetIfPresent() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<PhysicsScene>() : nullptr;
}

} // namespace engine
