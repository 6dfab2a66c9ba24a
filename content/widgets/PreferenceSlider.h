// PreferenceSlider: a layout setting that starts a slider at a stored float preference (the
// settings window's volume sliders), without raising its change event.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace content::widgets {

class PreferenceSlider final : public engine::Behaviour {
    KES_COMPONENT(PreferenceSlider, engine::Behaviour)
public:
    std::string key;
    float fallback = 1.0f; // when the key is absent

    void Awake() override;
};

} // namespace content::widgets
