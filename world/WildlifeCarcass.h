// WildlifeCarcass: the body a hunted animal of the population leaves. It lies for a while, then is
// taken away once the player no longer sees it clearly, so it never vanishes in plain sight.
#pragma once

#include "engine/core/Behaviour.h"

namespace Quorl::Example {

class WildlifeCarcass final : public engine::Behaviour {
    KES_COMPONENT(WildlifeCarcass, engine::Behaviour)
public:
    float lingerSeconds = 40.0f;

    void Start() override;
    void Update() override;

private:
    float since_ = 0.0f;
    float nextLook_ = 0.0f;
};

} // namespace Quorl::Example
