// DisplaySettingsPanel: the settings window's display page: fullscreen on and off, the window
// size from the display's list, the UI scale (90 to 150 %), and pausing the hunt when the window
// loses focus, and the 3D scene's resolution scale (auto, or a fixed share). Changes apply at once;
// the texts follow the window (F11 included).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class DisplaySettingsPanel final : public engine::Behaviour {
    KES_COMPONENT(DisplaySettingsPanel, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::Text> txtFullscreen;
    engine::Ref<engine::Text> txtWindowSize;
    engine::Ref<engine::Text> txtUiScale;
    engine::Ref<engine::Text> txtPauseOnFocusLoss;
    engine::Ref<engine::Slider> renderScaleSlider;
    engine::Ref<engine::Text> txtRenderScale;
    engine::Ref<engine::Text> txtRenderScaleAuto;

    void Start() override;
    void Update() override;
    void ChangeRenderScale(float scale);
    void ToggleAutoRenderScale();

    void ToggleFullscreen();
    void NextWindowSize();
    void PreviousWindowSize();
    void LargerUi();
    void SmallerUi();
    void TogglePauseOnFocusLoss();

private:
    void StepWindowSize(int step);
    void StepUiScale(int step);
};
