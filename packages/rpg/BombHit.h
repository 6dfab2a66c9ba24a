// BombHit: a bullet's explosion settings: whether it explodes, what it shows and how far it reaches.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rpg {

struct BombHit {
    bool enable = false;
    engine::Ref<engine::GameObject> bombEffect;
    // World units.
    float bombRadius = 20.0f;
};

} // namespace rpg
