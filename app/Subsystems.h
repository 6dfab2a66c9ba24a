// The engine subsystems every run has, headless or windowed: input, the GUI phase, physics and
// navigation. The program installs them at boot (test fixtures do the same); the window and
// sound are added on top where they exist.
#pragma once

namespace engine {
class Engine;
} // namespace engine

void InstallSubsystems(engine::Engine& engine);
