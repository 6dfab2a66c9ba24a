// The physics layers of the game's objects, numbered once: content puts objects on them, and
// queries (ground probes, the population's spawn checks) mask by them.
#pragma once

namespace content {

// Objects that ray casts pass through.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kGroundLayer = 8;
inline constexpr int kAnimalLayer = 9;
inline constexpr int kPlayerLayer = 10;

} // namespace content
