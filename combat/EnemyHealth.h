// EnemyHealth: the fill bar over a creature (its object is a child of the creature), easing toward
// the creature's health fraction rather than jumping.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class EnemyHealth final : public engine::Behaviour {
    KES_COMPONENT(EnemyHealth, engine::Behaviour)
public:
    engine::Ref<engine::Image> healthBar;

    void Update() override;
};
