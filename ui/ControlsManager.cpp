/*
 * Waits for a key press and binds it to an action, with listening_ holding that action's name and
 * an empty string meaning idle. BindingButton passes its action to Listen, which turns UI
 * navigation off; Update then polls for a press, binds it through DesktopSettings and calls
 * StopListening, which turns navigation back on. Captions are redrawn when the binding revision
 * differs from the one last drawn, so a reset or a bind made elsewhere shows up too.
 */
#include "ui/ControlsManager.h"

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "ui/DesktopSettings.h"
#include "ui/MenuSound.h"

#include <cctype>

using namespace engine;

namespace {

// Words are capitalised after the start and after each space, so a name like "page up" reads "Page
// Up".
std::string Shown(KeyCode key) {
    if (key == KeyCode::None) return "-";
    std::string name = KeyName(key);
    if (key == KeyCode::Mouse0) return "Left click";
    if (key == KeyCode::Mouse1) return "Right click";
    if (key == KeyCode::Mouse2) return "Middle click";
    static const char* pads[] = {"A", "B", "X", "Y", "LB", "RB", "Back", "Start"};
    // The distance from JoystickButton0 is the index, so the table must keep the order of the
    // enum: an offset of 5 gives "RB".
    if (InputBindings::IsGamepadButton(key)) return pads[int(key) - int(KeyCode::JoystickButton0)];
    bool start = true;
    for (char& c : name) {
        if (start) c = char(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return name;
}

void Navigation(bool on) {
    if (EventSystem* es = EventSystem::current()) es->sendNavigationEvents = on;
}

} // namespace

std::string ControlsManager::KeyLabel(KeyCode key) {
    return Shown(key);
}

void ControlsManager::RegisterMethods(MethodTable& table) {
    table.Add("ResetToDefaults", &ControlsManager::ResetToDefaults);
}

void BindingButton::RegisterMethods(MethodTable& table) {
    table.Add("OnClick", &BindingButton::OnClick);
}

void BindingButton::OnClick() {
    if (ControlsManager* page = GetComponentInParent<ControlsManager>()) page->Listen(action, gamepad);
}

void ControlsManager::Listen(const std::string& action, bool gamepad) {
    // The release of a left click that was just bound must not start another wait.
    if (swallowClick_) return;
    // The label lookup below relies on this check, because Find gives null for an unknown action.
    if (!InputBindings::Find(action)) return;
    PlayMenuSound(SoundManager::Audio::other);
    listening_ = action;
    listeningPad_ = gamepad;
    listenLeft_ = listenSeconds;
    // Arrow keys, Return and A are bindable while waiting, so they must not move the selection.
    Navigation(false);
    if (Text* hint = txtHint.get())
        hint->SetText(std::string("Press a ") + (gamepad ? "gamepad button" : "key or mouse button") +
                      " for " + InputBindings::Find(action)->label + " (Escape: keep it)");
    Refresh();
}

void ControlsManager::StopListening() {
    listening_.clear();
    Navigation(true);
    if (Text* hint = txtHint.get()) hint->SetText("Choose an action's key or button to change it");
    // Makes the revision check in Update redraw the row, which replaces its "..." even when
    // nothing was bound.
    shownRevision_ = -1;
}

void ControlsManager::OnDisable() {
    // Update no longer runs on a hidden page to time the wait out, so navigation would stay off.
    if (listening()) StopListening();
}

void ControlsManager::ResetToDefaults() {
    PlayMenuSound(SoundManager::Audio::other);
    if (listening()) StopListening();
    DesktopSettings::ResetBindings();
    Debug::Log("Controls reset to their defaults");
}

void ControlsManager::Update() {
    // The click's release reaches the buttons in the frame the button goes up, in whichever order
    // the behaviours run; the swallow ends the frame after.
    if (swallowClick_ && !Input::GetMouseButton(0)) {
        // With the button up first seen in frame 100, clicks stay ignored through that frame and
        // the flag clears in the Update of frame 101.
        if (releaseFrame_ < 0)
            releaseFrame_ = Time::frameCount();
        else if (Time::frameCount() > releaseFrame_)
            swallowClick_ = false, releaseFrame_ = -1;
    }
    if (listening()) {
        const KeyCode key = Input::FirstKeyDown();
        listenLeft_ -= Time::unscaledDeltaTime();
        // Escape is tested first and so cannot be bound here; a press of the wrong kind is ignored
        // and the wait goes on.
        if (key == KeyCode::Escape || listenLeft_ <= 0.0f) {
            StopListening();
        } else if (key != KeyCode::None && InputBindings::IsGamepadButton(key) == listeningPad_) {
            // A copy, because StopListening clears listening_ while the hint below still needs the
            // name.
            const std::string action = listening_;
            const std::string taken = DesktopSettings::Bind(action, key);
            Debug::Log("Controls: {} bound to {}", action, KeyName(key));
            swallowClick_ = key == KeyCode::Mouse0;
            // Must come before the hint is written, since it sets the idle text; listeningPad_
            // keeps its value and still picks the column.
            StopListening();
            // A key taken from another action is no surprise: the hint says where both went.
            if (const InputBinding* other = taken.empty() ? nullptr : InputBindings::Find(taken))
                if (Text* hint = txtHint.get())
                    hint->SetText(Shown(key) + " is now " + InputBindings::Find(action)->label + "; " +
                                  other->label + " moved to " +
                                  Shown(listeningPad_ ? other->pad : other->key));
        }
    }
    if (shownRevision_ != InputBindings::revision()) Refresh();
}

void ControlsManager::Refresh() {
    shownRevision_ = InputBindings::revision();
    // Stops at the shortest of the three lists, so a row lacking a caption entry is left out.
    for (size_t i = 0; i < actions.size() && i < keyTexts.size() && i < padTexts.size(); ++i) {
        const InputBinding* b = InputBindings::Find(actions[i]);
        if (!b) continue;
        const bool waiting = listening_ == actions[i];
        if (Text* t = keyTexts[i].get()) t->SetText(waiting && !listeningPad_ ? "..." : Shown(b->key));
        if (Text* t = padTexts[i].get()) t->SetText(waiting && listeningPad_ ? "..." : Shown(b->pad));
    }
}
