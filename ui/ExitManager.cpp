/*
 * Runs the exit window through two buttons and a flag shared with the main menu. While the window
 * is open MainMenu::isExit stays true, which keeps the menu from opening another. Closing by No or
 * by being disabled goes through Dispose, which lowers the flag and destroys the window.
 */
#include "ui/ExitManager.h"

#include "ads/AdsManager.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "ui/MainMenu.h"
#include "ui/MenuSound.h"
#include "ui/UIManager.h"

using namespace engine;

void ExitManager::RegisterMethods(MethodTable& table) {
    table.Add("OnYesClick", &ExitManager::OnYesClick);
    table.Add("OnNoClick", &ExitManager::OnNoClick);
    table.Add("Dispose", &ExitManager::Dispose);
}

void ExitManager::Start() {
    // OnExitClick raises this flag before creating the window; raising it here too covers a window
    // created some other way.
    MainMenu::isExit = true;
    if (Button* b = btnYes.get()) b->onClick.Subscribe(this, &ExitManager::OnYesClick);
    if (Button* b = btnNo.get()) b->onClick.Subscribe(this, &ExitManager::OnNoClick);
}

void ExitManager::OnDisable() {
    Dispose();
}

void ExitManager::OnYesClick() {
    Application::Quit();
}

void ExitManager::OnNoClick() {
    Dispose();
    if (UIManager* manager = UIManager::Registered()) manager->InitTopPanel();
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ChangebannerPosition(1);
        ads->HideBannerRactangular();
    }
    PlayMenuSound(SoundManager::Audio::other);
}

void ExitManager::Dispose() {
    MainMenu::isExit = false;
    Destroy(gameObject());
}
