/*
 * Sets the cursor state once in Start and does not restore it.
 */
#include "world/LockMouseC.h"

#include "engine/input/Input.h"

using namespace engine;

void LockMouseC::Start() {
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
}
