/*
 * Fills the bar above the menu from the balances and the player's data, and turns its clicks into
 * store, reward and back steps. Start shows both balances and then subscribes to their changes, so
 * UpdateCoins and UpdateDiamonds run again without polling. The back button branches on
 * ScreenManager's current screen and raises BackFrom, with UIManager building the screen to return
 * to in two of the cases. What Awake subscribes on the static event and Start on the two balance
 * managers, OnDestroy takes back.
 */
#include "ui/TopPanelController.h"

#include "ads/AdsManager.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"
#include "state/PlayerDataManager.h"
#include "state/ScreenManager.h"
#include "ui/MenuSound.h"
#include "ui/UIManager.h"
#include "upgrades/SkillsManager.h"

#include <string>

using namespace engine;

void TopPanelController::RegisterMethods(MethodTable& table) {
    table.Add("OnStoreClick", &TopPanelController::OnStoreClick);
    table.Add("OnBackButtonClick", &TopPanelController::OnBackButtonClick);
    table.Add("GetProfileData", &TopPanelController::GetProfileData);
    table.Add("Dispose", &TopPanelController::Dispose);
}

void TopPanelController::Awake() {
    Singleton::Awake();
    screenMngr = FindObjectOfType<ScreenManager>();
    // Only the registered panel listens, so a duplicate does not open a second store when diamonds
    // run short. The event is static and outlives the panel, hence the Unsubscribe in OnDestroy.
    if (IsRegisteredInstance())
        SkillsManager::DiamondsShort.Subscribe(this, &TopPanelController::OnStoreClick);
}

void TopPanelController::Start() {
    // Both balance managers are looked up on ScreenManager's own object. Without it their refs
    // stay unset, and the blocks below leave the balance labels as they are.
    if (ScreenManager* screens = screenMngr.get()) {
        coinManager = screens->gameObject()->GetComponent<CoinManager>();
        diamondManager = screens->gameObject()->GetComponent<DiamondManager>();
    }
    if (CoinManager* coins = coinManager.get()) {
        UpdateCoins(coins->Coin());
        coins->CoinChanged.Subscribe(this, &TopPanelController::UpdateCoins);
    }
    if (DiamondManager* diamonds = diamondManager.get()) {
        UpdateDiamonds(diamonds->Diamond());
        diamonds->DiamondChanged.Subscribe(this, &TopPanelController::UpdateDiamonds);
    }
    GetProfileData();
    if (Button* b = btnStore.get()) b->onClick.Subscribe(this, &TopPanelController::OnStoreClick);
    if (Button* b = btnGoldReward.get())
        b->onClick.Subscribe("AdsManager.GetGold", [] {
            // Looked up at the click, not in Start, so an ads manager that appears or goes later
            // is handled.
            if (AdsManager* ads = AdsManager::Instence.get()) ads->GetGold();
        });
}

void TopPanelController::OnDestroy() {
    SkillsManager::DiamondsShort.Unsubscribe(this, &TopPanelController::OnStoreClick);
    if (CoinManager* coins = coinManager.get())
        coins->CoinChanged.Unsubscribe(this, &TopPanelController::UpdateCoins);
    if (DiamondManager* diamonds = diamondManager.get())
        diamonds->DiamondChanged.Unsubscribe(this, &TopPanelController::UpdateDiamonds);
}

void TopPanelController::UpdateCoins(int coins) {
    if (Text* label = txtCoins.get()) label->SetText(std::to_string(coins));
}

void TopPanelController::UpdateDiamonds(int diamonds) {
    if (Text* label = txtDiamonds.get()) label->SetText(std::to_string(diamonds));
}

void TopPanelController::GetProfileData() {
    const int index = GlobalValue::CurrentPlayer();
    if (CharactersData* roster = charactersData.get()) {
        // An index outside the roster leaves the picture and name as they were; the level progress
        // below is still filled.
        if (index >= 0 && index < int(roster->characters.size())) {
            const CharactersData::Characters& record = roster->characters[size_t(index)];
            if (Image* image = imgPlayerProfile.get()) image->sprite = record.characterShownSprite;
            if (Text* nameLabel = txtPlayerName.get()) nameLabel->SetText(record.name);
        } else {
            Debug::LogWarning("TopPanelController: current character {} is not in the roster", index);
        }
    }
    PlayerDataManager* players = PlayerDataManager::Instance();
    PlayerData* data = players ? players->playerData.get() : nullptr;
    if (!data) return;
    const PlayerData::Player& player = data->player;
    if (Text* score = txtLevelUpRequiredScore.get())
        score->SetText(std::to_string(player.currentXP) + "/" + std::to_string(player.requiredXP));
    if (Slider* slider = scoreSlider.get()) {
        // With 40 of 100 points the label reads "40/100" and the slider gets maximum 100, then
        // value 40; the maximum goes first so that the value meets the new range.
        slider->maxValue = float(player.requiredXP);
        slider->SetValue(float(player.currentXP));
    }
}

void TopPanelController::OnStoreClick() {
    PlayMenuSound(SoundManager::Audio::store);
    Instantiate(winStore.get());
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ChangebannerPosition(5);
        ads->HideBannerRactangular();
    }
}

void TopPanelController::OnBackButtonClick() {
    PlayMenuSound(SoundManager::Audio::exit);
    ScreenManager* screens = screenMngr.get();
    if (!screens) return;
    // Kept before the switch, because a case may change the current screen while BackFrom must
    // still name the one being left.
    const Screens from = screens->screens;
    switch (from) {
    case Screens::Menu:
        BackFrom.Invoke(from);
        Dispose();
        break;
    case Screens::Settings:
        // Set before the event, so a listener that reads ScreenManager already finds Menu.
        screens->screens = Screens::Menu;
        BackFrom.Invoke(from);
        if (AdsManager* ads = AdsManager::Instence.get()) {
            ads->ChangebannerPosition(1);
            ads->HideBannerRactangular();
        }
        break;
    case Screens::CharacterSelection:
        // The menu is requested before the event tells character selection that it is being left.
        if (UIManager* manager = UIManager::Registered()) manager->InitMenu();
        BackFrom.Invoke(from);
        break;
    case Screens::MapSelection:
        if (UIManager* manager = UIManager::Registered()) manager->InitCharacterSelection();
        BackFrom.Invoke(from);
        if (AdsManager* ads = AdsManager::Instence.get()) ads->ChangebannerPosition(1);
        break;
    case Screens::MissionGroups:
        BackFrom.Invoke(from);
        if (AdsManager* ads = AdsManager::Instence.get()) ads->ChangebannerPosition(4);
        break;
    // These screens have no step back; the click only plays its sound.
    case Screens::Splash:
    case Screens::Store:
    case Screens::Exit:
        break;
    }
}

void TopPanelController::Dispose() {
    Destroy(gameObject());
}
