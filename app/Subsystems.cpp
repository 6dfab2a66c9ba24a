#include "app/Subsystems.h"

#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/GuiSystem.h"

#include <memory>

void InstallSubsystems(engine::Engine& engine) {
    using namespace engine;
    // Input first: the frame begins by turning what was fed into this frame's key edges.
    if (!engine.GetSubsystem<InputSystem>()) engine.AddSubsystem(std::make_unique<InputSystem>());
    if (!engine.GetSubsystem<GuiSystem>()) engine.AddSubsystem(std::make_unique<GuiSystem>());
    if (!engine.GetSubsystem<PhysicsWorld>()) engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    if (!engine.GetSubsystem<NavMeshSystem>()) engine.AddSubsystem(std::make_unique<NavMeshSystem>());
}
