// ShowcaseController: makes the showcase page's widgets do something visible: the button counts
// its presses, the slider drives a bar and a ring, the quality button steps the quality level,
// and the animals change clips now and then.
#pragma once

#include "content/models/AnimalRig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <vector>

class ShowcaseController final : public engine::Behaviour {
    KES_COMPONENT(ShowcaseController, engine::Behaviour)
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> pressLabel;
    engine::Ref<engine::Text> sliderLabel;
    engine::Ref<engine::Text> qualityLabel;
    engine::Ref<engine::Image> barFill;
    engine::Ref<engine::Image> ringFill;
    engine::Ref<engine::Transform> cameraPivot;
    std::vector<engine::Ref<content::AnimalRig>> animals;

    int presses() const { return presses_; }

    // Bound to the widgets' events.
    void OnPress();
    void OnSlider(float value);
    void OnNextQuality();

    void Start() override;
    void Update() override;

private:
    void ShowQuality();
    int presses_ = 0;
};
