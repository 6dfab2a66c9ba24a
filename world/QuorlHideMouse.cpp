/*
 * Hides and confines the cursor while MouseToggle is set, and frees it otherwise.
 */
#include "world/QuorlHideMouse.h"

#include "engine/input/Input.h"

using namespace engine;

namespace Quorl::Example::Player {

void QuorlHideMouse::Hide() {
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetLockState(CursorLockMode::Confined);
    Cursor::SetVisible(false);
}

void QuorlHideMouse::Start() {
    MouseToggle = true;
    Hide();
}

void QuorlHideMouse::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) MouseToggle = !MouseToggle;
    // The state is applied again each frame, so a cursor change made elsewhere lasts only until
    // the next update.
    if (MouseToggle) {
        Hide();
    } else {
        Cursor::SetLockState(CursorLockMode::None);
        Cursor::SetVisible(true);
    }
}

} // namespace Quorl::Example::Player
