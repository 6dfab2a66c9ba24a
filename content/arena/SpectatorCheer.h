// SpectatorCheer: a spectator on the stands that now and then cheers with its upper body (a legacy
// clip on a layer above its idle), every few seconds at random.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace content {

class SpectatorCheer final : public engine::Behaviour {
    KES_COMPONENT(SpectatorCheer, engine::Behaviour)
public:
    std::string cheerState = "cheer";
    float minPause = 1.5f;
    float maxPause = 4.0f;

    void Start() override;
    void Update() override;

private:
    float next_ = 0.0f;
};

} // namespace content
