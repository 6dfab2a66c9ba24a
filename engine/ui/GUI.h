// GUI: the immediate-mode GUI that OnGUI code draws with. Coordinates are pixels with the origin at
// the top left. Every call is recorded into the frame's draw list, which the window draws and tests
// read; the list starts empty at each frame's OnGUI pass.
#pragma once

#include "engine/ui/GUIStyle.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

struct GUICommand {
    enum class Kind { Label, Box, Texture, Button };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    std::string texture;
    // GUI::color at the call, times the tint of DrawTexture.
    glm::vec4 color{1.0f};
    // GUI::depth at the call: lower depths are drawn over higher ones.
    int depth = 0;
    // Labels: the style they were drawn with (its colour is already in `color`).
    int fontSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class GUI {
public:
    // Tint of what is drawn next, and its depth; BeginFrame resets them to white and 0.
    static inline glm::vec4 color{1.0f};
    static inline int depth = 0;

    // Starts a frame's draw list: clears the commands, takes the click posted since the last frame
    // and resets color and depth. The engine calls it before the OnGUI pass. Where it has not, the
    // first GUI call of a frame still starts a fresh list (without resetting color and depth).
    static void BeginFrame();

    static void Label(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const std::string& text, const GUIStyle& style);
    static void Box(const Rect& position, const std::string& text = {});
    static void DrawTexture(const Rect& position, const std::string& textureName,
                            glm::vec4 tint = glm::vec4(1.0f));
    // Draws a button; true in the frame a posted click landed inside it. The first button hit takes
    // the click.
    static bool Button(const Rect& position, const std::string& text);

    static const std::vector<GUICommand>& commands();

    // A pointer click in GUI coordinates, seen by the next OnGUI pass. The EventSystem posts one
    // for every pointer release.
    static void PostClick(glm::vec2 guiPoint);
    // Screen pixels (origin bottom left) to GUI pixels (origin top left).
    static glm::vec2 ScreenToGUIPoint(glm::vec2 screenPos);
};

} // namespace engine
