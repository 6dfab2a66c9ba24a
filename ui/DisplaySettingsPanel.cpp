#include "ui/DisplaySettingsPanel.h"

#include "engine/ui/Screen.h"
#include "ui/DesktopSettings.h"
#include "ui/MenuSound.h"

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
}

void DisplaySettingsPanel::Update() {
    if (Text* t = txtFullscreen.get()) t->SetText(Screen::fullScreen() ? "ON" : "OFF");
    const glm::ivec2 size = Screen::windowedSize();
    if (Text* t = txtWindowSize.get()) t->SetText(std::to_string(size.x) + " × " + std::to_string(size.y));
    if (Text* t = txtUiScale.get())
        t->SetText(std::to_string(int(std::lround(Screen::uiScale() * 100.0f))) + " %");
    if (Text* t = txtPauseOnFocusLoss.get()) t->SetText(DesktopSettings::PauseOnFocusLoss() ? "ON" : "OFF");
}

void DisplaySettingsPanel::ToggleFullscreen() {
    PlayMenuSound(SoundManager::Audio::other);
    Screen::SetFullScreen(!Screen::fullScreen());
}

void DisplaySettingsPanel::StepWindowSize(int step) {
    PlayMenuSound(SoundManager::Audio::other);
    const auto& sizes = Screen::resolutions();
    if (sizes.empty()) return;
    // Largest first; the current size may be one the player dragged, so find the nearest entry.
    const glm::ivec2 now = Screen::windowedSize();
    int at = 0;
    long best = -1;
    for (int i = 0; i < int(sizes.size()); ++i) {
        long d = std::labs(long(sizes[size_t(i)].x) * sizes[size_t(i)].y - long(now.x) * now.y);
        if (best < 0 || d < best) best = d, at = i;
    }
    const bool exact = sizes[size_t(at)] == now;
    int next = exact ? at + step : at;
    const int n = int(sizes.size());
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
    const int percent = int(std::lround(Screen::uiScale() * 100.0f)) + step * 10;
    DesktopSettings::SetUiScale(float(std::clamp(percent, 90, 150)) / 100.0f);
}

void DisplaySettingsPanel::LargerUi() {
    StepUiScale(1);
}
void DisplaySettingsPanel::SmallerUi() {
    StepUiScale(-1);
}

void DisplaySettingsPanel::TogglePauseOnFocusLoss() {
    PlayMenuSound(SoundManager::Audio::other);
    DesktopSettings::SetPauseOnFocusLoss(!DesktopSettings::PauseOnFocusLoss());
}
