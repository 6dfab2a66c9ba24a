/*
 * Draws a floating label over each live animal and a status box in the top right corner. Update
 * keeps a smoothed frame time, which OnGUI turns into the frame rate it shows.
 */
#include "content/showcase/ShowcaseLabels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Format.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "state/Palette.h"

#include <cmath>

using namespace engine;
using content::AnimalRig;

void ShowcaseLabels::Update() {
    const float dt = Time::unscaledDeltaTime();
    // Each frame moves the average 5% of the way: after a steady 1/60 s, one 0.1 s frame raises it
    // to about 0.021 s, so the display drops to 48 fps, not 10. Frames of zero length are left
    // out.
    if (dt > 0.0f) smoothedFrameTime_ += (dt - smoothedFrameTime_) * 0.05f;
}

void ShowcaseLabels::OnGUI() {
    Camera* cam = Camera::main();
    for (auto& ref : animals) {
        AnimalRig* rig = ref.get();
        if (!rig || !cam) continue;
        // Just above the model's highest point.
        glm::vec3 top = rig->transform()->position() + glm::vec3(0.0f, rig->scale * 2.6f + 0.5f, 0.0f);
        glm::vec3 p = cam->WorldToScreenPoint(top);
        // A point behind the camera would still project onto the screen, so it is dropped.
        if (p.z <= 0.0f) continue;
        glm::vec2 gui = GUI::ScreenToGUIPoint({p.x, p.y});
        GUI::color = Palette::kWhite;
        GUI::Label(Rect(gui.x - 24.0f, gui.y - 40.0f, 200.0f, 44.0f),
                   rig->gameObject()->name + "\n" + rig->clip());
    }
    const float fps = smoothedFrameTime_ > 0.0f ? 1.0f / smoothedFrameTime_ : 0.0f;
    GUI::Box(Rect(float(Screen::width()) - 230.0f, 10.0f, 220.0f, 64.0f),
             "GUI box\n" + std::to_string(int(std::lround(fps))) + " fps, quality " +
                 QualitySettings::current().name);
}
