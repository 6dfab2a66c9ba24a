/*
 * Keeps keyed notice lines in a static list and draws them from a single component. The list
 * exists apart from that component, so a line can be added before there is an engine to draw it.
 * Expired lines are removed whenever the list is read or drawn, not by a timer.
 */
#include "ui/ScreenNotice.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "state/Palette.h"

#include <algorithm>

using namespace engine;

namespace {
Ref<ScreenNotice>& live() {
    static Ref<ScreenNotice> notice;
    return notice;
}
} // namespace

std::vector<ScreenNotice::Line>& ScreenNotice::lines() {
    static std::vector<Line> l;
    return l;
}

void ScreenNotice::Expire() {
    const double now = Time::realtimeSinceStartup();
    auto& l = lines();
    // Lines with until at 0 have no end and are kept. One shown at 10.0 for 5 seconds goes once
    // the clock reaches 15.0.
    l.erase(
        std::remove_if(l.begin(), l.end(), [&](const Line& x) { return x.until > 0.0 && now >= x.until; }),
        l.end());
}

void ScreenNotice::Show(const std::string& key, const std::string& text, float seconds) {
    // Removing the old line first keeps one line per key, and the replacement moves to the end as
    // the newest.
    Clear(key);
    const double until = seconds > 0.0f ? Time::realtimeSinceStartup() + seconds : 0.0;
    lines().push_back({key, text, until});
    // The drawing object is made only if none is live and an engine exists; otherwise a later Show
    // creates it.
    if (!live().get() && Engine::currentOrNull()) {
        GameObject* go = GameObject::Create("ScreenNotice");
        DontDestroyOnLoad(go);
        live() = go->AddComponent<ScreenNotice>();
    }
}

void ScreenNotice::Clear(const std::string& key) {
    auto& l = lines();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Line& x) { return x.key == key; }), l.end());
}

std::vector<std::string> ScreenNotice::Lines() {
    Expire();
    std::vector<std::string> out;
    for (const Line& l : lines())
        out.push_back(l.text);
    return out;
}

void ScreenNotice::OnGUI() {
    Expire();
    const float width = float(Screen::width());
    GUIStyle style;
    style.fontSize = 18;
    style.textColor = Palette::kNotice;
    style.alignment = TextAnchor::MiddleCenter;
    const int depth = GUI::depth;
    GUI::depth = -100; // over everything else
    // Below the save notice's line, one line each.
    float y = 40.0f;
    for (const Line& l : lines()) {
        GUI::Box(Rect(width * 0.1f, y, width * 0.8f, 30.0f));
        GUI::Label(Rect(width * 0.1f, y, width * 0.8f, 30.0f), l.text, style);
        y += 34.0f;
    }
    GUI::depth = depth;
}
