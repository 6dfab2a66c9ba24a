/*
 * Applies volume and quality choices to the running game and stores them through GlobalValue.
 * Start sends the stored volumes through the same methods that handle later changes, so both take
 * one path. Quality steps go from Next or Previous to ChangeQuality, which sets the level, stores
 * it and moves the marker. The window closes by destroying its object, whether through its own
 * button, the top panel or being disabled.
 */
#include "ui/SettingsManager.h"

#include "ads/AdsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Format.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Objects.h"
#include "state/GlobalValue.h"
#include "state/ScreenManager.h"
#include "ui/CharacterSelection.h"
#include "ui/MenuSound.h"
#include "ui/TopPanelController.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
constexpr int kLevels = 3;

// A stored level outside 0..2 (a damaged preference) is clamped rather than used as an index.
int ValidLevel(int level) {
    // The limits are inclusive of 0 and 2: a stored -1 becomes 0 and a stored 7 becomes 2, each
    // with a warning.
    if (level >= 0 && level < kLevels) return level;
    Debug::LogWarning("SettingsManager: quality level {} is out of range, using {}", level,
                      level < 0 ? 0 : kLevels - 1);
    return level < 0 ? 0 : kLevels - 1;
}
} // namespace

void SettingsManager::RegisterMethods(MethodTable& table) {
    table.Add("ChangeBGVolume", &SettingsManager::ChangeBGVolume);
    table.Add("ChangeVolume", &SettingsManager::ChangeVolume);
    table.Add("Next", &SettingsManager::Next);
    table.Add("Previous", &SettingsManager::Previous);
    table.Add("ChangeQuality", &SettingsManager::ChangeQuality);
    table.Add("BackBtn", &SettingsManager::BackBtn);
    table.Add("Dispose", &SettingsManager::Dispose);
}

void SettingsManager::Awake() {
    Singleton::Awake();
    TopPanelController::BackFrom.Subscribe(this, &SettingsManager::OnBackFrom);
}

void SettingsManager::OnDestroy() {
    TopPanelController::BackFrom.Unsubscribe(this, &SettingsManager::OnBackFrom);
}

void SettingsManager::OnBackFrom(Screens screen) {
    // The back event names the screen it came from and reaches every subscriber, so other screens
    // and unregistered duplicates are ignored.
    if (screen == Screens::Settings && IsRegisteredInstance()) Dispose();
}

void SettingsManager::Start() {
    screenMngr = FindObjectOfType<ScreenManager>();
    if (ScreenManager* screens = screenMngr.get()) screens->screens = Screens::Settings;
    ChangeBGVolume(GlobalValue::BgVolume());
    ChangeVolume(GlobalValue::SoundVolume());
    // Validated once, so that the marker, the engine's level and the starting point for Next and
    // Previous agree.
    const int stored = ValidLevel(GlobalValue::SelectQuality());
    ShowMarker(stored);
    QualitySettings::SetQualityLevel(stored);
    qualtiy = stored;
}

void SettingsManager::OnDisable() {
    // A disabled window is removed, not kept for reuse, so opening it again needs a new one.
    Dispose();
}

void SettingsManager::ChangeBGVolume(float v) {
    Debug::Log(" is BGvolium " + FormatFloat(v));
    // The value is stored even when there is no sound manager or music source to apply it to.
    // ChangeVolume does the same for effects.
    if (SoundManager* sounds = SoundManager::Instence.get())
        if (AudioSource* music = sounds->Music.get()) music->SetVolume(v);
    GlobalValue::SetBgVolume(v);
}

void SettingsManager::ChangeVolume(float v) {
    Debug::Log(" is sound " + FormatFloat(v));
    if (SoundManager* sounds = SoundManager::Instence.get())
        if (AudioSource* effects = sounds->audiosource.get()) effects->SetVolume(v);
    GlobalValue::SetSoundVolume(v);
}

void SettingsManager::Next() {
    PlayMenuSound(SoundManager::Audio::other);
    // Wraps at the top: 0, 1, 2, then 0 again. Previous wraps the other way, from 0 to 2.
    qualtiy = qualtiy + 1 > kLevels - 1 ? 0 : qualtiy + 1;
    ChangeQuality(qualtiy);
}

void SettingsManager::Previous() {
    PlayMenuSound(SoundManager::Audio::other);
    Debug::Log(" is click " + std::to_string(qualtiy));
    qualtiy = qualtiy - 1 < 0 ? kLevels - 1 : qualtiy - 1;
    ChangeQuality(qualtiy);
}

void SettingsManager::ChangeQuality(int value) {
    // Clamped before use because this method can also be called by name with a value that did not
    // come from Next or Previous.
    value = ValidLevel(value);
    QualitySettings::SetQualityLevel(value);
    GlobalValue::SetSelectQuality(value);
    ShowMarker(value);
}

void SettingsManager::BackBtn() {
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ChangebannerPosition(1);
        ads->HideBannerRactangular();
    }
    // Opened over character selection, the window returns to it: a main menu built beneath would
    // leave two screens alive and the next Play would open a selection screen that removes itself.
    if (CharacterSelection::Registered()) {
        if (ScreenManager* screens = screenMngr.get()) screens->screens = Screens::CharacterSelection;
    } else if (UIManager* manager = UIManager::Registered()) {
        manager->InitMenu();
    }
    Dispose();
}

void SettingsManager::Dispose() {
    Destroy(gameObject());
}

void SettingsManager::ShowMarker(int level) {
    // Every marker goes off before one goes on. The bounds test covers a list with fewer markers
    // than levels, in which case none shows.
    for (auto& marker : selectedQuality)
        if (GameObject* m = marker.get()) m->SetActive(false);
    if (level >= 0 && level < int(selectedQuality.size()))
        if (GameObject* m = selectedQuality[size_t(level)].get()) m->SetActive(true);
}
