// SkillBuffC: the object of a buff skill: on its first frame it grants its buff to the character
// that cast it (the bullet's shooter), then removes itself (unless the object also strikes).
#pragma once

#include "engine/core/Behaviour.h"

namespace content {

class SkillBuffC final : public engine::Behaviour {
    KES_COMPONENT(SkillBuffC, engine::Behaviour)
public:
    // ApplyBuff ids: 1 barrier, 2 magic barrier, 3 brave, 4 faith.
    int buffId = 3;
    float duration = 6.0f;
    // Amount in percent of the caster's attack (brave, faith) or of its health (barriers), at least 1.
    int percent = 10;
    // Removes its object once the buff is granted (off when the object is also a strike).
    bool removeAfter = true;

    void Start() override;
};

} // namespace content
