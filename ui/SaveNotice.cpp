/*
 * Draws a warning while SaveStatus reports a failure and retries pending writes. Both callbacks
 * ask SaveStatus afresh, so there is no separate flag to keep in step.
 */
#include "ui/SaveNotice.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveStatus.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "state/Palette.h"

using namespace engine;

std::string SaveNotice::Text() {
    if (SaveStatus::ok()) return {};
    return "Progress can't be saved: " + SaveStatus::lastError();
}

void SaveNotice::Update() {
    if (SaveStatus::ok() || !PlayerPrefs::HasPending()) return;
    // Unscaled time keeps retries going when the game is slowed. A try at 12.0 sets retryAt_ to
    // 13.0, so frames before that return early.
    const float now = Time::unscaledTime();
    if (now < retryAt_) return;
    retryAt_ = now + 1.0f;
    PlayerPrefs::Save();
}

void SaveNotice::OnGUI() {
    const std::string text = Text();
    if (text.empty()) return;
    const float width = float(Screen::width());
    GUIStyle style;
    style.fontSize = 18;
    style.textColor = Palette::kNotice;
    style.alignment = TextAnchor::MiddleCenter;
    const int depth = GUI::depth;
    GUI::depth = -100; // over everything else
    GUI::Box(Rect(width * 0.1f, 4.0f, width * 0.8f, 30.0f));
    GUI::Label(Rect(width * 0.1f, 4.0f, width * 0.8f, 30.0f), text, style);
    GUI::depth = depth;
}
