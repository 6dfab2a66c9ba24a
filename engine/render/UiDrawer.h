// UiDrawer: draws ImGui's draw lists (the canvases, the GUI and the overlay) with the renderer's
// own GL programs. Flat shapes (panels, bars, frames, shadows) are drawn under `kSolid` and take a
// program that reads no texture: on a software rasterizer the filtered lookup of ImGui's white
// pixel was a third of the UI's cost. Text and pictures take the textured program.
#pragma once

#include "engine/render/ShaderProgram.h"

#include <imgui.h>

#include <string>

namespace engine {

class UiDrawer {
public:
    // The texture id of untextured shapes (never a GL texture name).
    static inline const ImTextureID kSolid = reinterpret_cast<ImTextureID>(~intptr_t(0));

    UiDrawer() = default;
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    // Builds the programs and uploads the font atlas (its texture id is set on the atlas).
    bool Initialize(ImFontAtlas& fonts, std::string* error);
    // Draws into the framebuffer bound now, whose size is the draw data's display size.
    void Draw(const ImDrawData& data);
    // Draw calls of the last Draw.
    int drawCalls() const { return drawCalls_; }

private:
    ShaderProgram textured_;
    ShaderProgram solid_;
    unsigned fontTexture_ = 0;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    int drawCalls_ = 0;
};

} // namespace engine
