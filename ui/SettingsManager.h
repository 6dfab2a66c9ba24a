// SettingsManager: the settings window: music and effects volumes, applied to the interface sound
// player and stored at once, and three graphics quality levels stepped with wrap-around.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "state/Screens.h"
#include "state/Singleton.h"

#include <cstdint>
#include <vector>

class ScreenManager;

class SettingsManager final : public Singleton<SettingsManager> {
    KES_COMPONENT(SettingsManager, Singleton<SettingsManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> ClikSoundSlider;
    // One marker per quality level; only the current level's shows.
    std::vector<engine::Ref<engine::GameObject>> selectedQuality;

    static SettingsManager* Registered() { return m_instance.get(); }
    int32_t quality() const { return qualtiy; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;

    void ChangeBGVolume(float v);
    void ChangeVolume(float v);
    void Next();
    void Previous();
    void ChangeQuality(int value);
    void BackBtn();
    void Dispose();
    // The top panel's back button on the settings window: it closes.
    void OnBackFrom(Screens screen);

private:
    void ShowMarker(int level);

    int32_t qualtiy = 0;
    engine::Ref<ScreenManager> screenMngr;
};
