// ShowcaseLabels: immediate-mode GUI labels over the showcase: each animal's species and clip
// above its head, and a box with the frame rate and the quality level.
#pragma once

#include "content/models/AnimalRig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class ShowcaseLabels final : public engine::Behaviour {
    KES_COMPONENT(ShowcaseLabels, engine::Behaviour)
public:
    std::vector<engine::Ref<content::AnimalRig>> animals;

    void Update() override;
    void OnGUI() override;

private:
    float smoothedFrameTime_ = 1.0f / 60.0f;
};
