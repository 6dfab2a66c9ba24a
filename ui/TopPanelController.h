// TopPanelController: the bar above the menu screens with the coin and diamond balances, the
// current character's profile and level progress, the store and reward buttons, and the back
// button that steps back according to the current screen. The screens close or change themselves
// when it says it steps back from them; the panel knows none of them.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/CharactersData.h"
#include "state/Screens.h"
#include "state/Singleton.h"

class CoinManager;
class DiamondManager;
class ScreenManager;

class TopPanelController final : public Singleton<TopPanelController> {
    KES_COMPONENT(TopPanelController, Singleton<TopPanelController>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<CharactersData> charactersData;
    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::Text> txtDiamonds;
    engine::Ref<engine::GameObject> winStore; // store window template
    engine::Ref<engine::Button> btnStore;
    engine::Ref<engine::Button> btnGoldReward;
    engine::Ref<engine::Image> imgPlayerProfile;
    engine::Ref<engine::Text> txtPlayerName;
    engine::Ref<engine::Text> txtLevelUpRequiredScore;
    engine::Ref<engine::Slider> scoreSlider;

    static TopPanelController* Registered() { return m_instance.get(); }

    // Raised by the back button with the screen it steps back from, at the point of the step where
    // that screen is to close or change: each screen handles its own.
    static inline engine::Event<Screens> BackFrom;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateCoins(int coins);
    void UpdateDiamonds(int diamonds);
    void GetProfileData();
    void OnStoreClick();
    void OnBackButtonClick();
    void Dispose();

private:
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;
};
