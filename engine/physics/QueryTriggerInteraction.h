// QueryTriggerInteraction: whether a physics query hits trigger colliders: as
// Physics::queriesHitTriggers says, never, or always.
#pragma once

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

} // namespace engine
