/*
 * Update flips the flag on the frame "h" goes down, and OnGUI draws the picture while it is set.
 */
#include "ui/ShowTip.h"

#include "engine/input/Input.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"

using namespace engine;

void ShowTip::Update() {
    if (Input::GetKeyDown("h")) show = !show;
}

void ShowTip::OnGUI() {
    if (!show) return;
    GUI::DrawTexture(Rect(float(Screen::width() - 315), float(Screen::height() - 435), 320.0f, 282.0f), tip);
}
