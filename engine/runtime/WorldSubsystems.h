// The engine subsystems of a 3D world (physics, navigation), added together on first use so that
// any engine, in the game or in a test, gets them without set-up.
#pragma once

namespace engine {

class Engine;

void InstallWorldSubsystems(Engine& engine);

} // namespace engine
