#include "engine/ui/GUI.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"

#include <optional>

namespace engine {

namespace {

struct State {
    std::vector<GUICommand> commands;
    std::optional<glm::vec2> postedClick;
    std::optional<glm::vec2> frameClick;
    int64_t frame = -1;
};

State& state() {
    static State s;
    return s;
}

int64_t CurrentFrame() {
    Engine* e = Engine::currentOrNull();
    return e ? e->time().frameCount : 0;
}

// Clears the list and takes the posted click. `newFrame` is false for a second call in one frame,
// which keeps the click this frame already took.
void StartList(State& s, bool newFrame) {
    s.commands.clear();
    if (s.postedClick) {
        s.frameClick = s.postedClick;
        s.postedClick.reset();
    } else if (newFrame) {
        s.frameClick.reset();
    }
}

// A new frame starts its list even where the engine has not called BeginFrame. The tint and depth
// are left alone here: OnGUI code may have set them before its first call.
State& FrameState() {
    State& s = state();
    if (s.frame != CurrentFrame()) {
        s.frame = CurrentFrame();
        StartList(s, true);
    }
    return s;
}

// Starts the frame first, so the tint and depth read are this frame's.
void Record(GUICommand::Kind kind, const Rect& rect, const std::string& text, const std::string& texture,
            glm::vec4 tint = glm::vec4(1.0f)) {
    State& s = FrameState();
    s.commands.push_back(GUICommand{kind, rect, text, texture, GUI::color * tint, GUI::depth});
}

} // namespace

void GUI::BeginFrame() {
    State& s = state();
    const int64_t frame = CurrentFrame();
    const bool newFrame = s.frame != frame || !Engine::currentOrNull();
    s.frame = frame;
    StartList(s, newFrame);
    color = glm::vec4(1.0f);
    depth = 0;
}

void GUI::Label(const Rect& position, const std::string& text) {
    Record(GUICommand::Kind::Label, position, text, {});
}

void GUI::Label(const Rect& position, const std::string& text, const GUIStyle& style) {
    Record(GUICommand::Kind::Label, position, text, {}, style.textColor);
    GUICommand& c = state().commands.back();
    c.fontSize = style.fontSize;
    c.bold = style.bold;
    c.alignment = style.alignment;
}

void GUI::Box(const Rect& position, const std::string& text) {
    Record(GUICommand::Kind::Box, position, text, {});
}

void GUI::DrawTexture(const Rect& position, const std::string& textureName, glm::vec4 tint) {
    Record(GUICommand::Kind::Texture, position, {}, textureName, tint);
}

bool GUI::Button(const Rect& position, const std::string& text) {
    Record(GUICommand::Kind::Button, position, text, {});
    State& s = state();
    if (!s.frameClick || !position.Contains(*s.frameClick)) return false;
    s.frameClick.reset();
    return true;
}

const std::vector<GUICommand>& GUI::commands() {
    return FrameState().commands;
}

void GUI::PostClick(glm::vec2 guiPoint) {
    state().postedClick = guiPoint;
}

glm::vec2 GUI::ScreenToGUIPoint(glm::vec2 screenPos) {
    return {screenPos.x, float(Screen::height()) - screenPos.y};
}

} // namespace engine
