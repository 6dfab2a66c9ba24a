/*
 * Adds the physics and navigation subsystems to an engine, each only if it is not there yet, so
 * repeated calls are harmless.
 */
#include "engine/runtime/WorldSubsystems.h"

#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

#include <memory>

namespace engine {

void InstallWorldSubsystems(Engine& engine) {
    if (!engine.GetSubsystem<PhysicsWorld>()) engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    if (!engine.GetSubsystem<NavMeshSystem>()) engine.AddSubsystem(std::make_unique<NavMeshSystem>());
}

} // namespace engine
