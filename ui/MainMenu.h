// MainMenu: the main menu screen: play, explore (the free-roam world), settings, store, rating, the
// privacy and update notices, and the exit window on Escape or the back button.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/Screens.h"
#include "state/Singleton.h"

class ScreenManager;

class MainMenu final : public Singleton<MainMenu> {
    KES_COMPONENT(MainMenu, Singleton<MainMenu>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::GameObject> winExit; // exit window template
    engine::Ref<engine::GameObject> Privacypolicy;
    engine::Ref<engine::GameObject> UpdateDetail;
    engine::Ref<engine::Button> btnSettings;
    engine::Ref<engine::Button> btnRate;
    engine::Ref<engine::Button> btnStore;
    engine::Ref<engine::GameObject> winSettings; // settings window template
    // "Explore": the free-roam world opened through the loading window, and the window's line.
    std::string exploreScene = "Level1";
    std::string exploreCaption = "Entering the Wild Reach...";

    // True while an exit window is open, so Escape does not open a second one.
    static inline bool isExit = false;

    static MainMenu* Registered() { return m_instance.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void Play();
    void Explore();
    void OnSettingsClick();
    void OnStoreClick();
    void OnRateClick();
    void AcceptPrivacy();
    void DetailDeactive();
    void Decline();
    void OnExitClick();
    // The top panel's back button on the menu: the exit prompt.
    void OnBackFrom(Screens screen);
    void Dispose();

private:
    engine::Ref<ScreenManager> screenMngr;
};
