// UiRenderer: draws the UI of the loaded scenes with ImGui draw lists: every root canvas in
// sorting order with its graphics in hierarchy order (images, fills, texts, widget states, the
// caret of a focused input field), then the immediate-mode GUI commands of the frame on top
// (beneath a modal layer that captures the input, such as a full-screen ad).
// It reads the widgets only; it needs no GL (the draw list is rendered by the caller).
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <imgui.h>

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Canvas;
class Graphic;
class Image;
class UiFonts;

class UiRenderer {
public:
    // Finds the texture of a sprite name; `flipY` for images stored bottom row first.
    using TextureLookup = std::function<ImTextureID(const std::string& name, bool& flipY)>;

    UiRenderer(const UiFonts& fonts, TextureLookup textures);

    // Draws onto `list` for a screen of the given size; `time` (seconds) drives the caret blink.
    void Draw(ImDrawList& list, int screenWidth, int screenHeight, float time);

    // Lays out and draws `text` in `box` (GUI pixels, origin top left), word-wrapped to its
    // width; returns where the text ends (for a caret).
    ImVec2 DrawText(ImDrawList& list, const Rect& box, const std::string& text, float pixelSize, bool bold,
                    TextAnchor alignment, ImU32 color, bool shadow);

private:
    void DrawCanvas(ImDrawList& list, Canvas& canvas);
    void DrawImage(ImDrawList& list, Image& image, const Rect& box);
    void DrawGUI(ImDrawList& list);
    Rect ToGuiRect(const Rect& screen) const;

    const UiFonts& fonts_;
    TextureLookup textures_;
    int screenWidth_ = 0, screenHeight_ = 0;
    float time_ = 0.0f;
    std::unordered_map<const Text*, ImVec2> textEnds_;
};

} // namespace engine
