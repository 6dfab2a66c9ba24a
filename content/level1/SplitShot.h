// SplitShot: a bolt that forks as it leaves: on its first frame it throws `forks` copies of
// `forkTemplate` fanned `spread` degrees apart on each side of its own heading. Each fork takes this
// bolt as its master, so the fork's own projectile takes over the bolt's damage (the shooter's
// attack with the skill's bonus) and its shooter.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

class SplitShot final : public engine::Behaviour {
    KES_COMPONENT(SplitShot, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> forkTemplate;
    // Forks on each side.
    int forks = 1;
    float spread = 16.0f;

    void Start() override;
};

} // namespace content
