/*
 * Runs a demo scene of UI controls and animated models. The handlers turn presses, slider moves
 * and quality changes into label texts and fill amounts, while Update sways the camera and replays
 * finished clips. References are fetched and checked at each use, so an unassigned one just skips
 * its part.
 */
#include "content/showcase/ShowcaseController.h"

#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Time.h"

#include <cmath>

using namespace engine;
using content::AnimalRig;

// Brings the labels and fills in line with the current values before the first input.
void ShowcaseController::Start() {
    ShowQuality();
    if (Slider* s = slider.get()) OnSlider(s->value());
}

void ShowcaseController::OnPress() {
    ++presses_;
    Debug::Log("Showcase button pressed ({})", presses_);
    if (Text* t = pressLabel.get())
        t->SetText("Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
}

void ShowcaseController::OnSlider(float value) {
    // Rounds instead of cutting off: 0.456 shows as 46%, not 45%.
    if (Text* t = sliderLabel.get())
        t->SetText("Volume " + std::to_string(int(std::lround(value * 100.0f))) + "%");
    if (Image* i = barFill.get()) i->SetFillAmount(value);
    if (Image* i = ringFill.get()) i->SetFillAmount(value);
}

void ShowcaseController::OnNextQuality() {
    // Wraps after the last level: with three, 2 + 1 becomes 0. The list must not be empty.
    QualitySettings::SetQualityLevel((QualitySettings::GetQualityLevel() + 1) %
                                     int(QualitySettings::levels().size()));
    ShowQuality();
}

void ShowcaseController::ShowQuality() {
    if (Text* t = qualityLabel.get()) t->SetText("Quality: " + QualitySettings::current().name);
}

void ShowcaseController::Update() {
    // A slow sway of the view, so shadows and fog are seen from more than one angle.
    if (Transform* pivot = cameraPivot.get())
        pivot->SetLocalEulerAngles({0.0f, 12.0f * std::sin(Time::time() * 0.15f), 0.0f});
    // Clips that end (attack, death) play again after a pause.
    for (auto& ref : animals)
        if (AnimalRig* rig = ref.get(); rig && !AnimalRig::ClipLoops(rig->clip()) &&
                                        rig->time() > AnimalRig::ClipLength(rig->clip()) + 1.5f)
            rig->Play(rig->clip(), true);
}
