// The settings window: music and effects volume sliders and the three graphics quality levels.
#include "content/screens/MenuScreens.h"
#include "content/screens/MenuStyle.h"
#include "content/widgets/PreferenceSlider.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "state/GlobalValue.h"
#include "ui/SettingsManager.h"

using namespace engine;

namespace content::screens {

namespace {

Slider* Volume(Transform* card, const std::string& name, const std::string& label, float y,
               const std::string& key) {
    Caption(name + "Label", card, label, 26, palette::kText, Anchor::At(0.5f, 1), {-200, y}, {220, 40},
            TextAnchor::MiddleLeft);
    Slider* slider = widgets::Bar(name, card, 0.0f, 1.0f, palette::kAccent);
    widgets::Place(slider->gameObject(), {0.5f, 1}, {0.5f, 1}, {90, y}, {360, 26});
    slider->interactable = true;
    // The handle the player drags.
    GameObject* handle =
        Box("Handle", slider->transform(), palette::kTitle, Anchor::At(1, 0.5f), {0, 0}, {34, 34});
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->SetValueWithoutNotify(1.0f);
    slider->gameObject()->AddComponent<widgets::PreferenceSlider>()->key = key;
    return slider;
}

GameObject* Build() {
    GameObject* root = ScreenRoot(kSettings, kWindowOrder);
    auto* settings = root->AddComponent<SettingsManager>();
    GameObject* shade = Shade(root->transform());
    GameObject* card =
        Box("Card", shade->transform(), palette::kCard, Anchor::At(0.5f, 0.5f), {0, 0}, {760, 520});
    Box("Stripe", card->transform(), palette::kBlue, {{0, 1}, {1, 1}}, {0, -3}, {0, 6});
    Caption("Title", card->transform(), "SETTINGS", 42, palette::kTitle, Anchor::At(0.5f, 1), {0, -52},
            {400, 56});

    settings->MusicSlider = Volume(card->transform(), "MusicSlider", "Music", -140, GlobalValue::BgVolumeKey);
    settings->MusicSlider->onValueChanged.Subscribe(settings, &SettingsManager::ChangeBGVolume);
    settings->ClikSoundSlider =
        Volume(card->transform(), "ClikSoundSlider", "Sound effects", -220, GlobalValue::SoundVolumeKey);
    settings->ClikSoundSlider->onValueChanged.Subscribe(settings, &SettingsManager::ChangeVolume);

    Caption("QualityLabel", card->transform(), "Graphics", 26, palette::kText, Anchor::At(0.5f, 1),
            {-200, -310}, {220, 40}, TextAnchor::MiddleLeft);
    Action("btnPrevious", card->transform(), "<", palette::kGrey, Anchor::At(0.5f, 1), {-60, -310}, {56, 56},
           30)
        ->onClick.Subscribe(settings, &SettingsManager::Previous);
    const char* levels[] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        GameObject* marker = Box("Quality" + std::string(levels[i]), card->transform(), palette::kBlue,
                                 Anchor::At(0.5f, 1), {90, -310}, {220, 56});
        Caption("Text", marker->transform(), levels[i], 26, palette::kText, Anchor::Fill(), {0, 0}, {0, 0});
        marker->SetActive(false);
        settings->selectedQuality.push_back(marker);
    }
    Action("btnNext", card->transform(), ">", palette::kGrey, Anchor::At(0.5f, 1), {240, -310}, {56, 56}, 30)
        ->onClick.Subscribe(settings, &SettingsManager::Next);

    Action("btnBack", card->transform(), "DONE", palette::kAccent, Anchor::At(0.5f, 0), {0, 60}, {260, 64},
           26)
        ->onClick.Subscribe(settings, &SettingsManager::BackBtn);
    return root;
}

} // namespace

void RegisterSettingsScreen(Engine& engine) {
    engine.RegisterTemplate(kSettings, Build);
}

} // namespace content::screens
