// The world sections of the script driver's dump: colliders, rigid bodies, character controllers,
// navigation agents and the navmesh.
#pragma once

// Adds the "physics" and "navigation" sections to every dump.
void RegisterWorldDump();
