/*
 * Stops and restarts play around a menu built in code. Open records the time scale, the freeze
 * flag and the cursor state before changing them, and GiveBack restores them on each way out:
 * Resume, Load, ToMainMenu and OnDestroy. `open_` tells whether those values are held, so it
 * guards both ends. While the settings window exists the menu is hidden but still counts as open,
 * and play stays stopped.
 */
#include "content/world/PauseMenu.h"

#include "content/screens/MenuScreens.h"
#include "content/widgets/UiBuilder.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "packages/rpg/GameConditions.h"
#include "packages/rpg/SaveLoad.h"
#include "state/Palette.h"
#include "world/QuorlHideMouse.h"

using namespace engine;

namespace content {

namespace {

rpg::SaveLoad* PlayersSave() {
    GameObject* player = GameObject::FindWithTag("Player");
    // The search includes inactive children. Null when there is no player or the player has no
    // SaveLoad, which Save and Load answer with a note.
    return player ? player->GetComponentInChildren<rpg::SaveLoad>(true) : nullptr;
}

} // namespace

void PauseMenu::RegisterMethods(MethodTable& table) {
    table.Add("Open", &PauseMenu::Open);
    table.Add("Resume", &PauseMenu::Resume);
    table.Add("Save", &PauseMenu::Save);
    table.Add("Load", &PauseMenu::Load);
    table.Add("OpenSettings", &PauseMenu::OpenSettings);
    table.Add("ToMainMenu", &PauseMenu::ToMainMenu);
}

// The buttons are subscribed while the canvas is being built; it is then hidden, and only Open
// shows it.
PauseMenu* PauseMenu::Create() {
    GameObject* root = GameObject::Create("PauseMenu");
    auto* menu = root->AddComponent<PauseMenu>();
    // Above the HUD, the dialogue and the fall screen.
    GameObject* canvas = widgets::MakeCanvas("PauseCanvas", 40);
    canvas->transform()->SetParent(root->transform(), false);
    widgets::Shade(canvas->transform());
    GameObject* card = widgets::Box("Card", canvas->transform(), Palette::kCard,
                                    widgets::Anchor::At(0.5f, 0.5f), {0, 30}, {400, 440});
    widgets::Box("Stripe", card->transform(), Palette::kAccent, {{0, 1}, {1, 1}}, {0, -3}, {0, 6});
    widgets::Caption("Title", card->transform(), "PAUSED", 40, Palette::kTitle, widgets::Anchor::At(0.5f, 1),
                     {0, -50}, {360, 56});
    struct Entry {
        const char* name;
        const char* caption;
        glm::vec4 color;
        void (PauseMenu::*action)();
    };
    const Entry entries[] = {
        {"btnResume", "RESUME", Palette::kAccent, &PauseMenu::Resume},
        {"btnSave", "SAVE", Palette::kGreen, &PauseMenu::Save},
        {"btnLoad", "LOAD", Palette::kBlue, &PauseMenu::Load},
        {"btnSettings", "SETTINGS", Palette::kGrey, &PauseMenu::OpenSettings},
        {"btnMainMenu", "MAIN MENU", Palette::kRed, &PauseMenu::ToMainMenu},
    };
    float y = -112.0f;
    for (const Entry& e : entries) {
        widgets::Action(e.name, card->transform(), e.caption, e.color, widgets::Anchor::At(0.5f, 1), {0, y},
                        {300, 54}, 24)
            ->onClick.Subscribe(menu, e.action);
        // 62 down for buttons 54 high, which leaves a gap of 8.
        y -= 62.0f;
    }
    menu->note = widgets::Caption("Note", card->transform(), "", 18, Palette::kMuted,
                                  widgets::Anchor::At(0.5f, 0), {0, 18}, {360, 26});
    // The keys on the card itself, clear of the skill bar below it.
    widgets::Caption("Keys", card->transform(), "Esc / Start: resume    F5: save    F6: load", 15,
                     Palette::kMuted, widgets::Anchor::At(0.5f, 0), {0, 44}, {380, 22});
    canvas->SetActive(false);
    menu->panel = canvas;
    menu->settingsWindow = Resources::Load(screens::kSettings);
    return menu;
}

void PauseMenu::Update() {
    // The settings window answers Escape itself; the menu comes back when it closes.
    if (GameObject* window = settings_.get()) {
        (void)window;
        return;
    }
    // OpenSettings hid the panel without closing the menu; once the window is gone this shows it
    // again.
    if (open_ && panel && !panel->activeSelf()) panel->SetActive(true);
    if (Input::GetActionDown("Pause")) {
        if (open_)
            Resume();
        else
            Open();
    }
}

void PauseMenu::LateUpdate() {
    // `open_` stays true under the settings window, so the cursor is kept free there too.
    if (!open_) return;
    // After every other Update of the frame, so the walker's own Escape toggle cannot lock the
    // cursor under the menu.
    for (auto* hide : FindObjectsOfType<Quorl::Example::Player::QuorlHideMouse>())
        hide->MouseToggle = false;
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
}

// A second call must do nothing: it would record the paused state as the one to restore, a time
// scale of 0 with the freeze on, and closing the menu would leave the game stopped.
void PauseMenu::Open() {
    if (open_) return;
    open_ = true;
    heldScale_ = Time::timeScale();
    heldFreeze_ = rpg::GameConditions::freezeAll;
    heldLock_ = Cursor::lockState();
    heldVisible_ = Cursor::visible();
    Time::SetTimeScale(0.0f);
    rpg::GameConditions::freezeAll = true;
    SetNote("");
    if (GameObject* p = panel.get()) p->SetActive(true);
    Debug::Log("Paused");
}

// Puts back what Open recorded, once. Later calls find `open_` false and leave alone whatever the
// game has set since, so callers need not check first.
void PauseMenu::GiveBack() {
    if (!open_) return;
    open_ = false;
    Time::SetTimeScale(heldScale_);
    rpg::GameConditions::freezeAll = heldFreeze_;
    // LateUpdate cleared this toggle each frame, so it is set again to agree with the lock being
    // restored: on if the cursor was locked or confined, off if it was free.
    for (auto* hide : FindObjectsOfType<Quorl::Example::Player::QuorlHideMouse>())
        hide->MouseToggle = heldLock_ != CursorLockMode::None;
    Cursor::SetLockState(heldLock_);
    Cursor::SetVisible(heldVisible_);
}

void PauseMenu::Resume() {
    if (!open_) return;
    GiveBack();
    if (GameObject* p = panel.get()) p->SetActive(false);
    Debug::Log("Resumed");
}

void PauseMenu::SetNote(const std::string& text) {
    if (Text* t = note.get()) t->SetText(text);
}

void PauseMenu::Save() {
    rpg::SaveLoad* save = PlayersSave();
    if (!save) {
        SetNote("Nothing to save here");
        return;
    }
    save->SaveGame();
    SetNote("Game saved");
}

void PauseMenu::Load() {
    rpg::SaveLoad* save = PlayersSave();
    // Checked before GiveBack, so with nothing to load the menu stays open and play stays stopped.
    if (!save || !rpg::SaveLoad::HasSave()) {
        SetNote("No saved game yet");
        return;
    }
    // The time comes back before the saved world opens.
    GiveBack();
    if (!save->LoadGame()) SetNote("No saved game yet");
}

void PauseMenu::OpenSettings() {
    // `settings_` is set while a window exists, so a second press cannot open another.
    if (!settingsWindow || settings_) return;
    settings_ = Instantiate(settingsWindow.get());
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void PauseMenu::ToMainMenu() {
    // First, because it restores the old cursor lock, which the next lines must override. It also
    // sets the time scale back before the main menu loads; the scale is global and would stay at 0
    // there.
    GiveBack();
    // The menu is played with a pointer: the cursor stays free.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    SceneManager::LoadScene(mainMenuScene);
}

void PauseMenu::OnDestroy() {
    // The time scale and the freeze flag outlive this object, so a menu destroyed while open must
    // still restore them.
    GiveBack();
}

} // namespace content
