/*
 * Runs the screen where the player browses the roster, buys a character with coins or diamonds,
 * and goes on to the maps. A single index, selectedIndex, drives it: the arrow handlers move it,
 * InitPlayer draws that character, and Buy and OnPlayClick act on it. Ownership is read from
 * PlayerPrefs, while the roster's records carry names, prices, sprites and the selected flag.
 * Showing an owned character already makes it the current one, so browsing alone changes the
 * stored choice. Awake must find the managers and hook the buttons before the other handlers can
 * do their work.
 */
#include "ui/CharacterSelection.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "sdk/OsBridge.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"
#include "state/ScreenManager.h"
#include "ui/MenuSound.h"
#include "ui/TopPanelController.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
// Both overloads accept null, so a panel or button left unassigned is skipped. The Component one
// switches the whole object that owns the part, not just the part.
void Show(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}
void Show(Component* part, bool on) {
    if (part) part->gameObject()->SetActive(on);
}
} // namespace

// Binds handlers to string names. The strings are the lookup keys, so renaming a method here must
// leave its string as it is for callers that use the name.
void CharacterSelection::RegisterMethods(MethodTable& table) {
    table.Add("RightClick", &CharacterSelection::RightClick);
    table.Add("LeftClick", &CharacterSelection::LeftClick);
    table.Add("TopButtonsClick", &CharacterSelection::TopButtonsClick);
    table.Add("OnBuyWithCoinsClick", &CharacterSelection::OnBuyWithCoinsClick);
    table.Add("OnBuyWithDiamondsClick", &CharacterSelection::OnBuyWithDiamondsClick);
    table.Add("OnPlayClick", &CharacterSelection::OnPlayClick);
    table.Add("OnSettingsClick", &CharacterSelection::OnSettingsClick);
    table.Add("OnStoreClick", &CharacterSelection::OnStoreClick);
    table.Add("OnShareClick", &CharacterSelection::OnShareClick);
    table.Add("OnRateClick", &CharacterSelection::OnRateClick);
    table.Add("Dispose", &CharacterSelection::Dispose);
}

void CharacterSelection::Awake() {
    Singleton::Awake();
    screenMngr = FindObjectOfType<ScreenManager>();
    // Both currency managers are taken from the ScreenManager's own object. Without a
    // ScreenManager they stay unset, and Buy then treats the balance as 0 and opens the store.
    if (ScreenManager* screens = screenMngr.get()) {
        CoinMngr = screens->gameObject()->GetComponent<CoinManager>();
        DiamondMngr = screens->gameObject()->GetComponent<DiamondManager>();
    }
    if (Button* b = btnPlay.get()) b->onClick.Subscribe(this, &CharacterSelection::OnPlayClick);
    if (Button* b = btnBuyWithDiamonds.get())
        b->onClick.Subscribe(this, &CharacterSelection::OnBuyWithDiamondsClick);
    if (Button* b = btnBuyWithCoins.get())
        b->onClick.Subscribe(this, &CharacterSelection::OnBuyWithCoinsClick);
    if (Button* b = btnSettings.get()) b->onClick.Subscribe(this, &CharacterSelection::OnSettingsClick);
    if (Button* b = btnRate.get()) b->onClick.Subscribe(this, &CharacterSelection::OnRateClick);
    if (Button* b = btnShare.get()) b->onClick.Subscribe(this, &CharacterSelection::OnShareClick);
    if (Button* b = btnStore.get()) b->onClick.Subscribe(this, &CharacterSelection::OnStoreClick);
    // The ads manager is looked up at click time, so it need not exist yet when this screen wakes.
    if (Button* b = btnDaimondReward.get())
        b->onClick.Subscribe("AdsManager.GetGold", [] {
            if (AdsManager* ads = AdsManager::Instence.get()) ads->GetGold();
        });
    TopPanelController::BackFrom.Subscribe(this, &CharacterSelection::OnBackFrom);
}

// Back is announced for every screen, so this reacts only to its own, and only in the registered
// instance; a second copy does not dispose itself.
void CharacterSelection::OnBackFrom(Screens screen) {
    if (screen == Screens::CharacterSelection && IsRegisteredInstance()) Dispose();
}

void CharacterSelection::OnEnable() {
    if (ScreenManager* screens = screenMngr.get()) screens->screens = Screens::CharacterSelection;
    if (CharactersData* roster = charactersData.get()) roster->LoadGameData();
}

void CharacterSelection::Start() {
    // The stored index may not fit the present roster, so it is checked through Record and
    // replaced by 0 before anything is drawn.
    selectedIndex = GlobalValue::CurrentPlayer();
    if (!Record(selectedIndex)) {
        Debug::LogWarning("CharacterSelection: current character {} is not in the roster, showing 0",
                          selectedIndex);
        selectedIndex = 0;
    }
    // PanelActive comes first because it hides every tab and destroys the model; InitPlayer then
    // builds the model for the page just shown.
    PanelActive(winCusomization.get());
    Show(selectedCustomization.get(), true);
    InitPlayer(selectedIndex);
}

void CharacterSelection::OnDisable() {
    if (CharactersData* roster = charactersData.get()) roster->SaveCharacterData();
}

void CharacterSelection::OnDestroy() {
    // The event belongs to the class, not to this object, and outlives it, so the subscription
    // must be dropped here or it would call into a destroyed screen.
    TopPanelController::BackFrom.Unsubscribe(this, &CharacterSelection::OnBackFrom);
    if (CharactersData* roster = charactersData.get()) roster->SaveCharacterData();
}

// The bounds check for the whole screen: null means no roster or an index outside it, -1 included.
// Callers test the result instead of checking the range themselves.
CharactersData::Characters* CharacterSelection::Record(int index) const {
    CharactersData* roster = charactersData.get();
    if (!roster || index < 0 || index >= int(roster->characters.size())) return nullptr;
    return &roster->characters[size_t(index)];
}

// Only a stored value of exactly 1 counts as owned; a key never written does not. The record's own
// unlock flag is not consulted.
bool CharacterSelection::IsUnlocked(int index) const {
    return PlayerPrefs::GetInt(GlobalValue::UnlockKey(index)) == 1;
}

// Draws one character and settles which buttons show. It overwrites the player handle without
// destroying the old model, so callers must destroy that first.
void CharacterSelection::InitPlayer(int index) {
    CharactersData::Characters* record = Record(index);
    if (!record) {
        Debug::LogWarning("CharacterSelection: no character {} in the roster", index);
        return;
    }
    // A roster entry with no matching model still gets its name, picture and price. The model
    // hangs under the camera when there is one, so its local position and angles are relative to
    // the view.
    if (index < int(characterModels.size()) && characterModels[size_t(index)]) {
        Transform* holder = mainCamera ? mainCamera->transform() : transform();
        if (GameObject* model = Instantiate(characterModels[size_t(index)].get(), holder)) {
            model->transform()->SetLocalPosition(modelLocalPosition);
            model->transform()->SetLocalEulerAngles(modelLocalEuler);
            player = model;
        }
    }
    if (Image* image = imgCharacter.get()) image->sprite = record->characterShownSprite;
    if (Text* nameLabel = txtPlayerName.get()) nameLabel->SetText(record->name);
    if (Text* description = txtPlayerDescription.get()) description->SetText(record->playerDescription);

    // Clearing every flag first leaves at most one record selected. For a locked character none
    // is, so the check below skips it and the stored current player stays unchanged.
    for (CharactersData::Characters& c : charactersData->characters)
        c.selected = false;
    if (IsUnlocked(index)) {
        record->selected = true;
        BuyButtonHandler(false);
    } else {
        SetPrice(index);
        BuyButtonHandler(true);
    }
    if (record->selected) {
        GlobalValue::SetCurrentPlayer(index);
        if (Image* profile = imgCharacterProfile.get()) profile->sprite = record->characterShownSprite;
        if (TopPanelController* top = TopPanelController::Registered()) top->GetProfileData();
    }
}

void CharacterSelection::RightClick() {
    PlayMenuSound(SoundManager::Audio::Next);
    const int count = charactersData ? int(charactersData->characters.size()) : 0;
    // Wraps past the end: with 3 characters, index 2 gives 3, which is not below 3, so it returns
    // to 0.
    selectedIndex = selectedIndex + 1 < count ? selectedIndex + 1 : 0;
    if (GameObject* model = player.get()) Destroy(model);
    InitPlayer(selectedIndex);
}

void CharacterSelection::LeftClick() {
    PlayMenuSound(SoundManager::Audio::Next);
    const int count = charactersData ? int(charactersData->characters.size()) : 0;
    // Wraps the other way: with 3 characters, index 0 goes to 2. An empty roster gives -1, which
    // Record rejects, so InitPlayer only logs a warning.
    selectedIndex = selectedIndex > 0 ? selectedIndex - 1 : count - 1;
    if (GameObject* model = player.get()) Destroy(model);
    InitPlayer(selectedIndex);
}

void CharacterSelection::SetPrice(int index) {
    const CharactersData::Characters* record = Record(index);
    if (!record) return;
    if (Text* coins = txtPriceCoins.get()) coins->SetText(std::to_string(record->priceCoins));
    if (Text* diamonds = txtPriceDiamonds.get()) diamonds->SetText(std::to_string(record->priceDiamonds));
}

// Buying and playing exclude each other: a locked character shows both buy buttons and hides Play,
// an owned one the reverse.
void CharacterSelection::BuyButtonHandler(bool locked) {
    Show(btnBuyWithCoins.get(), locked);
    Show(btnBuyWithDiamonds.get(), locked);
    Show(btnPlay.get(), !locked);
}

// Pays for the shown character in one currency. A balance equal to the price is enough: 100 coins
// against a price of 100 leaves 0, while 80 opens the store and changes nothing.
void CharacterSelection::Buy(bool withDiamonds) {
    CharactersData::Characters* record = Record(selectedIndex);
    if (record) {
        const int price = withDiamonds ? record->priceDiamonds : record->priceCoins;
        CoinManager* coins = CoinMngr.get();
        DiamondManager* diamonds = DiamondMngr.get();
        const int balance = withDiamonds ? (diamonds ? diamonds->Diamond() : 0) : (coins ? coins->Coin() : 0);
        // The second test covers a missing manager: its balance reads as 0, which would pass for a
        // free character and then dereference null below.
        if (balance < price || (withDiamonds ? !diamonds : !coins)) {
            OnStoreClick();
        } else {
            // The balance and the ownership commit together.
            PlayerPrefs::Batch purchase("character purchase");
            if (withDiamonds)
                diamonds->SetDiamond(balance - price);
            else
                coins->SetCoin(balance - price);
            // Ownership goes to both the record and PlayerPrefs; the latter is what IsUnlocked
            // reads the next time this character is shown.
            record->unlock = true;
            PlayerPrefs::SetInt(GlobalValue::UnlockKey(selectedIndex), 1);
            for (CharactersData::Characters& c : charactersData->characters)
                c.selected = false;
            record->selected = true;
            GlobalValue::SetCurrentPlayer(selectedIndex);
            if (TopPanelController* top = TopPanelController::Registered()) top->GetProfileData();
            BuyButtonHandler(false);
        }
    }
    PlayMenuSound(SoundManager::Audio::other);
}

void CharacterSelection::OnBuyWithCoinsClick() {
    Buy(false);
}

void CharacterSelection::OnBuyWithDiamondsClick() {
    Buy(true);
}

void CharacterSelection::OnPlayClick() {
    GlobalValue::SetCurrentPlayer(selectedIndex);
    if (UIManager* manager = UIManager::Registered()) manager->InitMaps();
    if (AdsManager* ads = AdsManager::Instence.get()) ads->ShowInterstitialAd();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("MapSelection");
    // Comes last because it destroys the object this handler is running on.
    Dispose();
}

void CharacterSelection::TopButtonsClick(int tab) {
    PlayMenuSound(SoundManager::Audio::other);
    switch (tab) {
    case 0:
        PanelActive(winCusomization.get());
        Show(selectedCustomization.get(), true);
        // PanelActive has just destroyed the model, so returning to this tab has to build it
        // again. The other two tabs show none.
        InitPlayer(selectedIndex);
        break;
    case 1:
        PanelActive(winAttribute.get());
        Show(selectedAttribute.get(), true);
        break;
    case 2:
        PanelActive(winSkills.get());
        Show(selectedSkills.get(), true);
        break;
    default:
        break;
    }
}

// Hides all three pages and their selected markers, then shows the one given. The caller must
// switch its marker on afterwards, since it is hidden here too.
void CharacterSelection::PanelActive(GameObject* panel) {
    if (GameObject* model = player.get()) Destroy(model);
    player = nullptr;
    Show(winCusomization.get(), false);
    Show(winAttribute.get(), false);
    Show(winSkills.get(), false);
    Show(selectedCustomization.get(), false);
    Show(selectedAttribute.get(), false);
    Show(selectedSkills.get(), false);
    Show(panel, true);
}

void CharacterSelection::OnSettingsClick() {
    Instantiate(winSettings.get());
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ShowInterstitialAd();
        ads->ChangebannerPosition(5);
        ads->ShowBannerRactanguler();
        ads->ChangeRactangularbannerPosition(2);
    }
    PlayMenuSound(SoundManager::Audio::other);
}

void CharacterSelection::OnStoreClick() {
    if (TopPanelController* top = TopPanelController::Registered()) top->OnStoreClick();
}

void CharacterSelection::OnAndroidTextSharingClick() {
    // The text is stored in a member before the coroutine starts, because ShareAtEndOfFrame reads
    // it only after its wait.
    body = std::string("https://play.google.com/store/apps/details?id=") + Application::identifier();
    StartCoroutine(ShareAtEndOfFrame());
}

Routine CharacterSelection::ShareAtEndOfFrame() {
    co_await EndOfFrame();
    sdk::OsBridge::ShareResult shared = sdk::OsBridge::ShareText(subject, body);
    if (Text* notice = txtShareNotice.get()) {
        notice->SetText(shared.notice);
        notice->gameObject()->SetActive(true);
        StartCoroutine(HideNoticeLater());
    }
}

// Waits in real time, so the notice goes away even if game time is stopped. The label is fetched
// again after the wait, as it may be gone by then.
Routine CharacterSelection::HideNoticeLater() {
    co_await WaitRealtime(2.5f);
    if (Text* notice = txtShareNotice.get()) notice->gameObject()->SetActive(false);
}

void CharacterSelection::OnRateClick() {
    sdk::OsBridge::OpenLink(std::string("market://details?id=") + Application::identifier());
}

void CharacterSelection::Dispose() {
    Destroy(gameObject());
}
