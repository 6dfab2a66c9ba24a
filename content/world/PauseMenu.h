// PauseMenu: the pause menu of the free-roam worlds (Level1, Level2, the Arena). Escape or Start
// opens it and stops play: time stands still, the player's controls are held and the cursor is
// free. Resume, Save, Load, Settings and Main menu do what they say; Escape or Start again resumes.
// Save and Load are the player's quick save, the same as F5 and F6.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

#include <string>

namespace content {

class PauseMenu final : public engine::Behaviour {
    KES_COMPONENT(PauseMenu, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The menu's canvas (shown while paused), its note line and the settings window template.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> note;
    engine::Ref<engine::GameObject> settingsWindow;
    std::string mainMenuScene = "MainMenu";

    // The menu object ("PauseMenu") with its canvas and buttons, closed.
    static PauseMenu* Create();

    bool isOpen() const { return open_; }
    void Open();
    void Resume();
    void Save();
    void Load();
    void OpenSettings();
    void ToMainMenu();

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void GiveBack();
    void SetNote(const std::string& text);

    bool open_ = false;
    // What opening took away, given back on closing.
    float heldScale_ = 1.0f;
    bool heldFreeze_ = false;
    engine::CursorLockMode heldLock_ = engine::CursorLockMode::None;
    bool heldVisible_ = true;
    engine::Ref<engine::GameObject> settings_;
};

} // namespace content
