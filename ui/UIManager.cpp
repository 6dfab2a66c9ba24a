/*
 * Builds each screen of the menu scene by copying its template. Nothing here removes the screen
 * being left: TopPanelController, for one, calls InitMenu or InitCharacterSelection and then
 * disposes the old screen itself. Start opens the main menu and then the banner. The camera object
 * is switched on for the menu and the maps and off for character selection.
 */
#include "ui/UIManager.h"

#include "ads/AdsManager.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "state/GlobalValue.h"
#include "ui/MenuSound.h"

using namespace engine;

void UIManager::RegisterMethods(MethodTable& table) {
    table.Add("InitMenu", &UIManager::InitMenu);
    table.Add("InitCharacterSelection", &UIManager::InitCharacterSelection);
    table.Add("InitTopPanel", &UIManager::InitTopPanel);
    table.Add("InitMaps", &UIManager::InitMaps);
    table.Add("InitLoading", &UIManager::InitLoading);
}

void UIManager::Start() {
    InitMenu();
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ShowBanner();
        ads->ChangebannerPosition(1);
    }
}

void UIManager::InitMenu() {
    Instantiate(menuObj.get());
    const int index = GlobalValue::CurrentPlayer();
    // The index must lie inside the list and its slot must hold a template. With 3 models, index 3
    // logs the warning, and the menu still gets its top panel and camera, just no new model.
    if (index >= 0 && index < int(CharacterList.size()) && CharacterList[size_t(index)]) {
        Character = Instantiate(CharacterList[size_t(index)].get(), loc.get());
    } else {
        Debug::LogWarning("UIManager: no menu model for character {} ({} models)", index,
                          CharacterList.size());
    }
    InitTopPanel();
    if (GameObject* camera = cam.get()) camera->SetActive(true);
}

void UIManager::InitCharacterSelection() {
    if (GameObject* camera = cam.get()) camera->SetActive(false);
    Instantiate(characterSelectionObj.get());
}

void UIManager::InitTopPanel() {
    // A second live top panel removes itself (the holder's rule), so the existing one stays.
    Instantiate(winTopPanel.get());
}

void UIManager::InitMaps() {
    Instantiate(winMapSelection.get());
    if (GameObject* camera = cam.get()) camera->SetActive(true);
    PlayMenuSound(SoundManager::Audio::other);
}

void UIManager::InitLoading() {
    Instantiate(winLoading.get());
    // The loading window is already created at this point, so it appears with or without an ads
    // manager.
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ShowInterstitialAd();
        ads->ChangebannerPosition(2);
        ads->ShowBannerRactanguler();
        ads->ChangeRactangularbannerPosition(1);
    }
}
