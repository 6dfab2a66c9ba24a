/*
 * Runs the main menu and hands over to the window chosen there. Play, Explore and OnSettingsClick
 * bring up what comes next and then call Dispose, which removes the menu together with the
 * character model. The pause action and the top panel's back button both lead to OnExitClick,
 * where the static isExit admits one exit window at a time. The privacy and update notices follow
 * two flags in GlobalValue, read in Start and set as the player answers.
 */
#include "ui/MainMenu.h"

#include "ads/AdsManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Text.h"
#include "sdk/OsBridge.h"
#include "state/GlobalValue.h"
#include "state/ScreenManager.h"
#include "ui/Loading.h"
#include "ui/MenuSound.h"
#include "ui/TopPanelController.h"
#include "ui/UIManager.h"

using namespace engine;

void MainMenu::RegisterMethods(MethodTable& table) {
    table.Add("Play", &MainMenu::Play);
    table.Add("Explore", &MainMenu::Explore);
    table.Add("OnSettingsClick", &MainMenu::OnSettingsClick);
    table.Add("OnStoreClick", &MainMenu::OnStoreClick);
    table.Add("OnRateClick", &MainMenu::OnRateClick);
    table.Add("AcceptPrivacy", &MainMenu::AcceptPrivacy);
    table.Add("DetailDeactive", &MainMenu::DetailDeactive);
    table.Add("Decline", &MainMenu::Decline);
    table.Add("OnExitClick", &MainMenu::OnExitClick);
    table.Add("Dispose", &MainMenu::Dispose);
}

void MainMenu::Awake() {
    Singleton::Awake();
    // Start and OnEnable both use this reference, so it is looked up here.
    screenMngr = FindObjectOfType<ScreenManager>();
    TopPanelController::BackFrom.Subscribe(this, &MainMenu::OnBackFrom);
}

void MainMenu::OnDestroy() {
    // BackFrom is static and outlives the menu, so the subscription made in Awake has to be taken
    // back.
    TopPanelController::BackFrom.Unsubscribe(this, &MainMenu::OnBackFrom);
}

void MainMenu::OnBackFrom(Screens screen) {
    // Only the registered menu answers, so a second instance does not react to the same event.
    if (screen == Screens::Menu && IsRegisteredInstance()) OnExitClick();
}

void MainMenu::Start() {
    if (ScreenManager* screens = screenMngr.get()) screens->screens = Screens::Menu;
    // Back from a world that took the cursor (Level1 locks it, Level2 confines it): the menu is
    // played with a pointer, so it gives the cursor back.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    GameObject* privacy = Privacypolicy.get();
    GameObject* details = UpdateDetail.get();
    // 1 means the policy was accepted. Only then can the update notes appear, and they do so until
    // their own flag is 1.
    if (GlobalValue::Privacypoilcy() == 1) {
        if (privacy) privacy->SetActive(false);
        if (details) details->SetActive(GlobalValue::Updatedetail() != 1);
    } else {
        // A new player sees the policy now and never the notes of this update.
        if (privacy) privacy->SetActive(true);
        // Marks the notes as seen, so they do not turn up once the policy has been accepted.
        GlobalValue::SetUpdatedetail(1);
    }
    if (Button* b = btnRate.get()) b->onClick.Subscribe(this, &MainMenu::OnRateClick);
    if (Button* b = btnSettings.get()) b->onClick.Subscribe(this, &MainMenu::OnSettingsClick);
    if (Button* b = btnStore.get()) b->onClick.Subscribe(this, &MainMenu::OnStoreClick);
}

void MainMenu::OnEnable() {
    if (ScreenManager* screens = screenMngr.get()) screens->screens = Screens::Menu;
}

// Switching the menu off destroys it, so it cannot be hidden for a while and shown again.
void MainMenu::OnDisable() {
    Dispose();
}

void MainMenu::Update() {
    if (!isExit && Input::GetAction("Pause")) OnExitClick();
}

void MainMenu::Play() {
    if (UIManager* manager = UIManager::Registered()) manager->InitCharacterSelection();
    PlayMenuSound(SoundManager::Audio::play);
    Dispose();
}

void MainMenu::Explore() {
    UIManager* manager = UIManager::Registered();
    GameObject* window = manager && manager->winLoading ? Instantiate(manager->winLoading.get()) : nullptr;
    // Without a loading window there is nothing to go to, so the menu stays open.
    if (!window) return;
    // The loading window's template is the mission's; this copy opens the free-roam world instead.
    if (auto* loading = window->GetComponent<Loading>()) loading->nextSceneToLoad = exploreScene;
    // The caption is found by the child's name; if that child or its Text is missing, the
    // template's own wording stays.
    if (Transform* line = window->transform()->Find("LoadingText"))
        if (auto* text = line->GetComponent<Text>()) text->SetText(exploreCaption);
    PlayMenuSound(SoundManager::Audio::play);
    if (TopPanelController* top = TopPanelController::Registered()) top->Dispose();
    Dispose();
}

void MainMenu::OnSettingsClick() {
    Instantiate(winSettings.get());
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ShowInterstitialAd();
        ads->ChangebannerPosition(5);
        ads->ShowBannerRactanguler();
        ads->ChangeRactangularbannerPosition(2);
    }
    PlayMenuSound(SoundManager::Audio::store);
    if (TopPanelController* top = TopPanelController::Registered()) top->Dispose();
    if (UIManager* manager = UIManager::Registered())
        if (GameObject* camera = manager->cam.get()) camera->SetActive(true);
    Dispose();
}

// Unlike the settings, the store is opened by the top panel, and the menu is not disposed here.
void MainMenu::OnStoreClick() {
    if (TopPanelController* top = TopPanelController::Registered()) top->OnStoreClick();
    if (AdsManager* ads = AdsManager::Instence.get()) ads->ChangebannerPosition(5);
}

void MainMenu::OnRateClick() {
    // The market scheme opens the store page of the app with this identifier on Android.
    sdk::OsBridge::OpenLink(std::string("market://details?id=") + Application::identifier());
}

// Sets both flags, so the next Start shows neither notice.
void MainMenu::AcceptPrivacy() {
    if (GameObject* privacy = Privacypolicy.get()) privacy->SetActive(false);
    GlobalValue::SetPrivacypoilcy(1);
    GlobalValue::SetUpdatedetail(1);
}

void MainMenu::DetailDeactive() {
    if (GameObject* details = UpdateDetail.get()) details->SetActive(false);
    GlobalValue::SetUpdatedetail(1);
}

// No flag is set before quitting, so the policy is not recorded as accepted.
void MainMenu::Decline() {
    Application::Quit();
}

void MainMenu::OnExitClick() {
    // Set at once, not only on the window's first frame: Escape is held over several frames.
    if (isExit) return;
    // This class only ever sets the flag; clearing it is left to code outside the menu.
    isExit = true;
    Instantiate(winExit.get());
}

void MainMenu::Dispose() {
    // The model is an object of its own held by UIManager, so destroying the menu would not remove
    // it.
    if (UIManager* manager = UIManager::Registered())
        if (GameObject* model = manager->Character.get()) Destroy(model);
    Destroy(gameObject());
}
