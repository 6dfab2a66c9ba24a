// ControlsManager: the settings window's controls page. Each action shows its key (or mouse
// button) and its gamepad button; pressing one of them waits for the next key or button and binds
// it, swapping with the action that had it. Escape (or five seconds) gives up waiting; "Reset to
// defaults" restores the shipped table. Bindings are stored at once (DesktopSettings).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class ControlsManager final : public engine::Behaviour {
    KES_COMPONENT(ControlsManager, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);
    // How a key or button is written for the player ("W", "Left click", "RB"; "-" for none).
    static std::string KeyLabel(engine::KeyCode key);

    // One row per action: its name, and the captions of its key and gamepad buttons (parallel
    // lists, so copies of the page remap the references).
    std::vector<std::string> actions;
    std::vector<engine::Ref<engine::Text>> keyTexts;
    std::vector<engine::Ref<engine::Text>> padTexts;
    engine::Ref<engine::Text> txtHint;
    float listenSeconds = 5.0f;

    void Update() override;
    void OnDisable() override;

    // Starts waiting for the key (gamepad false) or gamepad button (true) of `action`.
    void Listen(const std::string& action, bool gamepad);
    void ResetToDefaults();

    bool listening() const { return !listening_.empty(); }
    const std::string& listeningAction() const { return listening_; }

private:
    void StopListening();
    void Refresh();

    std::string listening_;
    bool listeningPad_ = false;
    float listenLeft_ = 0.0f;
    int shownRevision_ = -1;
    // A left click that was bound must not also press the button under the pointer on release.
    bool swallowClick_ = false;
    int64_t releaseFrame_ = -1;
};

// The button of one binding: pressing it makes the page wait for that action's key or button.
class BindingButton final : public engine::Behaviour {
    KES_COMPONENT(BindingButton, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    std::string action;
    bool gamepad = false;

    void OnClick();
};
