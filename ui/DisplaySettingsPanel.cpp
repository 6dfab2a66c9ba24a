/*
 * Connects the display page's controls to the screen, quality and desktop settings. The handlers
 * change a setting and leave the labels alone; Update rewrites all labels from the current
 * settings each frame, so changes made elsewhere, such as dragging the window, show up too. A
 * render scale of 0 stands for auto throughout, and the slider keeps the fixed value to return to.
 */
#include "ui/DisplaySettingsPanel.h"

#include "engine/render/QualitySettings.h"
#include "engine/ui/Screen.h"
#include "ui/DesktopSettings.h"
#include "ui/MenuSound.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

void DisplaySettingsPanel::RegisterMethods(MethodTable& table) {
    table.Add("ToggleFullscreen", &DisplaySettingsPanel::ToggleFullscreen);
    table.Add("NextWindowSize", &DisplaySettingsPanel::NextWindowSize);
    table.Add("PreviousWindowSize", &DisplaySettingsPanel::PreviousWindowSize);
    table.Add("LargerUi", &DisplaySettingsPanel::LargerUi);
    table.Add("SmallerUi", &DisplaySettingsPanel::SmallerUi);
    table.Add("TogglePauseOnFocusLoss", &DisplaySettingsPanel::TogglePauseOnFocusLoss);
    table.Add("ChangeRenderScale", &DisplaySettingsPanel::ChangeRenderScale);
    table.Add("ToggleAutoRenderScale", &DisplaySettingsPanel::ToggleAutoRenderScale);
}

void DisplaySettingsPanel::Start() {
    if (Slider* s = renderScaleSlider.get()) {
        const float fixed = QualitySettings::renderScaleSetting();
        // Auto is stored as 0, which the slider shows as 1. Setting it without notifying matters:
        // a notification would reach ChangeRenderScale and could turn auto into a fixed scale just
        // by opening the page.
        s->SetValueWithoutNotify(fixed > 0.0f ? fixed : 1.0f);
        s->onValueChanged.Subscribe(this, &DisplaySettingsPanel::ChangeRenderScale);
    }
}

// Moving the slider while the scale is on auto switches to a fixed one, since a value above 0 is
// stored.
void DisplaySettingsPanel::ChangeRenderScale(float scale) {
    DesktopSettings::SetRenderScale(std::clamp(scale, QualitySettings::kMinRenderScale, 1.0f));
}

void DisplaySettingsPanel::ToggleAutoRenderScale() {
    PlayMenuSound(SoundManager::Audio::other);
    const bool toAuto = QualitySettings::renderScaleSetting() > 0.0f;
    const Slider* s = renderScaleSlider.get();
    // Going to auto leaves the slider where it is, so pressing again brings back the same scale:
    // from 0.8 to auto and then to 0.8. Without a slider the fixed scale is 1.
    DesktopSettings::SetRenderScale(toAuto ? 0.0f : (s ? s->value() : 1.0f));
}

void DisplaySettingsPanel::Update() {
    if (Text* t = txtFullscreen.get()) t->SetText(Screen::fullScreen() ? "ON" : "OFF");
    const glm::ivec2 size = Screen::windowedSize();
    if (Text* t = txtWindowSize.get()) t->SetText(std::to_string(size.x) + " × " + std::to_string(size.y));
    if (Text* t = txtUiScale.get())
        t->SetText(std::to_string(int(std::lround(Screen::uiScale() * 100.0f))) + " %");
    if (Text* t = txtPauseOnFocusLoss.get()) t->SetText(DesktopSettings::PauseOnFocusLoss() ? "ON" : "OFF");
    const float fixed = QualitySettings::renderScaleSetting();
    if (Text* t = txtRenderScaleAuto.get()) t->SetText(fixed > 0.0f ? "FIXED" : "AUTO");
    if (Text* t = txtRenderScale.get())
        t->SetText(fixed > 0.0f ? std::to_string(int(std::lround(fixed * 100.0f))) + " %" : "auto");
}

void DisplaySettingsPanel::ToggleFullscreen() {
    PlayMenuSound(SoundManager::Audio::other);
    Screen::SetFullScreen(!Screen::fullScreen());
}

// Moves through the resolution list by step and wraps at both ends.
void DisplaySettingsPanel::StepWindowSize(int step) {
    PlayMenuSound(SoundManager::Audio::other);
    const auto& sizes = Screen::resolutions();
    if (sizes.empty()) return;
    // Largest first; the current size may be one the player dragged, so find the nearest entry.
    const glm::ivec2 now = Screen::windowedSize();
    int at = 0;
    long best = -1;
    for (int i = 0; i < int(sizes.size()); ++i) {
        // Nearness is the difference in pixel area. A window dragged to 1300 by 700 (910000) is
        // 11600 away from 1280 by 720 (921600), so that entry wins over 1920 by 1080. On a tie the
        // earlier entry stays.
        long d = std::labs(long(sizes[size_t(i)].x) * sizes[size_t(i)].y - long(now.x) * now.y);
        if (best < 0 || d < best) best = d, at = i;
    }
    const bool exact = sizes[size_t(at)] == now;
    // From a size that is not in the list, the first press goes to the nearest entry whatever the
    // direction; only after that does step count.
    int next = exact ? at + step : at;
    const int n = int(sizes.size());
    // The remainder of a negative number is negative in C++, so n is added back: with 5 sizes, -1
    // gives -1, then 4.
    next = ((next % n) + n) % n;
    Screen::SetWindowedSize(sizes[size_t(next)]);
}

// The list runs largest first, so "next" is the smaller size, like a stepper reading left to right.
void DisplaySettingsPanel::NextWindowSize() {
    StepWindowSize(1);
}
void DisplaySettingsPanel::PreviousWindowSize() {
    StepWindowSize(-1);
}

void DisplaySettingsPanel::StepUiScale(int step) {
    PlayMenuSound(SoundManager::Audio::other);
    // Counts in whole percent, so repeated steps do not gather float error. From 150, one step up
    // gives 160 and is clamped back to 150; from 90, one step down stays at 90.
    const int percent = int(std::lround(Screen::uiScale() * 100.0f)) + step * 10;
    DesktopSettings::SetUiScale(float(std::clamp(percent, 90, 150)) / 100.0f);
}

void DisplaySettingsPanel::LargerUi() {
    StepUiScale(1);
}
void DisplaySettingsPanel::SmallerUi() {
    StepUiScale(-1);
}

// A player who never chose reads as on, so the first press turns it off.
void DisplaySettingsPanel::TogglePauseOnFocusLoss() {
    PlayMenuSound(SoundManager::Audio::other);
    DesktopSettings::SetPauseOnFocusLoss(!DesktopSettings::PauseOnFocusLoss());
}
