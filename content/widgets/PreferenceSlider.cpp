/*
 * Sets the slider on its own object once, in Awake; if there is no slider, the stored preference
 * is not even read.
 */
#include "content/widgets/PreferenceSlider.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Slider.h"

namespace content::widgets {

void PreferenceSlider::Awake() {
    auto* slider = gameObject()->GetComponent<engine::Slider>();
    if (!slider) return;
    const float value = engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetFloat(key) : fallback;
    slider->SetValueWithoutNotify(value);
}

} // namespace content::widgets
