/*
 * The four named handlers pass the fixed indexes 0 to 3 to Show, which switches the pages and
 * recolours the tabs in one pass.
 */
#include "ui/SettingsTabs.h"

#include "ui/MenuSound.h"

using namespace engine;

void SettingsTabs::RegisterMethods(MethodTable& table) {
    table.Add("ShowGeneral", &SettingsTabs::ShowGeneral);
    table.Add("ShowDisplay", &SettingsTabs::ShowDisplay);
    table.Add("ShowCamera", &SettingsTabs::ShowCamera);
    table.Add("ShowControls", &SettingsTabs::ShowControls);
}

void SettingsTabs::Start() {
    Show(shown_);
}

void SettingsTabs::Show(int page) {
    if (page < 0 || page >= int(pages.size())) return;
    // Start passes shown_ itself, so opening the window is silent, as is pressing the tab already
    // shown.
    if (page != shown_) PlayMenuSound(SoundManager::Audio::other);
    shown_ = page;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (GameObject* p = pages[i].get()) p->SetActive(int(i) == page);
        if (i < tabs.size())
            if (Image* tab = tabs[i].get()) tab->color = int(i) == page ? shownColor : hiddenColor;
    }
}
