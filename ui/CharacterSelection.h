// CharacterSelection: the character selection screen. It shows one roster character at a time
// (model, picture, name, description, prices when locked), browses with wrap-around, buys with
// coins or diamonds, and hosts the attribute and skill panels as its second and third tabs.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/CharactersData.h"
#include "state/Screens.h"
#include "state/Singleton.h"

#include <string>
#include <vector>

class CoinManager;
class DiamondManager;
class ScreenManager;

class CharacterSelection final : public Singleton<CharacterSelection> {
    KES_COMPONENT(CharacterSelection, Singleton<CharacterSelection>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<CharactersData> charactersData;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnBuyWithDiamonds;
    engine::Ref<engine::Button> btnBuyWithCoins;
    engine::Ref<engine::Button> btnSettings;
    engine::Ref<engine::Button> btnStore;
    engine::Ref<engine::Button> btnShare;
    engine::Ref<engine::Button> btnRate;
    engine::Ref<engine::Button> btnDaimondReward;
    engine::Ref<engine::Text> txtPlayerName;
    engine::Ref<engine::Text> txtPlayerDescription;
    engine::Ref<engine::Text> txtPriceCoins;
    engine::Ref<engine::Text> txtPriceDiamonds;
    engine::Ref<engine::Image> imgCharacter;
    engine::Ref<engine::Image> imgCharacterProfile;
    engine::Ref<engine::GameObject> winSettings;
    engine::Ref<engine::GameObject> winCusomization;
    engine::Ref<engine::GameObject> winAttribute;
    engine::Ref<engine::GameObject> winSkills;
    engine::Ref<engine::Image> selectedCustomization;
    engine::Ref<engine::Image> selectedAttribute;
    engine::Ref<engine::Image> selectedSkills;

    // The menu models, one per roster entry in roster order. The roster's characterObject names
    // the playable template of the gameplay scene, which carries controllers a menu must not run.
    std::vector<engine::Ref<engine::GameObject>> characterModels;
    // Where the model stands in front of mainCamera.
    engine::Vector3 modelLocalPosition{0.0f, -0.55f, 3.2f};
    engine::Vector3 modelLocalEuler{0.0f, 210.0f, 0.0f};
    // Shows what happened to a share (on the desktop it lands on the clipboard).
    engine::Ref<engine::Text> txtShareNotice;

    std::string subject = "Kestrova";
    std::string body;

    static CharacterSelection* Registered() { return m_instance.get(); }
    int selected() const { return selectedIndex; }
    engine::GameObject* shownModel() const { return player.get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitPlayer(int index);
    void RightClick();
    void LeftClick();
    void SetPrice(int index);
    void BuyButtonHandler(bool locked);
    void OnBuyWithCoinsClick();
    void OnBuyWithDiamondsClick();
    void OnPlayClick();
    void TopButtonsClick(int tab);
    void PanelActive(engine::GameObject* panel);
    void OnSettingsClick();
    void OnStoreClick();
    void OnAndroidTextSharingClick();
    void OnShareClick() { OnAndroidTextSharingClick(); }
    void OnRateClick();
    void Dispose();
    // The top panel's back button on this screen: it closes.
    void OnBackFrom(Screens screen);

private:
    bool IsUnlocked(int index) const;
    CharactersData::Characters* Record(int index) const;
    void Buy(bool withDiamonds);
    engine::Routine ShareAtEndOfFrame();
    engine::Routine HideNoticeLater();

    engine::Ref<engine::GameObject> player;
    int selectedIndex = 0;
    engine::Ref<ScreenManager> screenMngr;
    engine::Ref<CoinManager> CoinMngr;
    engine::Ref<DiamondManager> DiamondMngr;
};
