/*
 * Looks the navigation subsystem up through the current Engine on every call, keeping no pointer
 * that could outlive the engine.
 */
#include "engine/nav/NavAgentCrowd.h"

#include "engine/runtime/Engine.h"

#include <cassert>

namespace engine {

NavAgentCrowd& NavAgentCrowd::Get() {
    NavAgentCrowd* crowd = GetIfPresent();
    assert(crowd && "the navigation subsystem is not installed");
    return *crowd;
}

NavAgentCrowd* NavAgentCrowd::GetIfPresent() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<NavAgentCrowd>() : nullptr;
}

} // namespace engine
