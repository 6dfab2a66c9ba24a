/*
 * Turns the scenes' canvases and the frame's GUI commands into ImGui draw-list calls. Draw stores
 * the screen size and time that the other methods read, then walks the root canvases and fits the
 * GUI pass in among them. For each canvas, graphics are resolved to screen rectangles, flipped to
 * a top-left origin and drawn as images or texts. Carets come last, placed from the text ends kept
 * in textEnds_. The solid texture id stays pushed throughout, and DrawText pushes the font atlas
 * over it only while it adds glyphs.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawer.h"
#include "engine/render/UiFonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Rounds to the nearest level after clamping, so 0.5 becomes int(128.0) = 128 and a value above 1
// cannot spill into a neighbouring channel.
ImU32 Color(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return IM_COL32(int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f),
                    int(c.a * 255.0f + 0.5f));
}

ImVec2 Min(const Rect& r) {
    return {r.x, r.y};
}
ImVec2 Max(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}

// The widget a graphic belongs to: a Selectable on its object or on the nearest ancestor that has one.
Selectable* OwningSelectable(const Graphic& g) {
    // The Selectable check comes before the Canvas check, so one on the canvas object itself still
    // counts, but nothing above the nearest canvas does.
    for (Transform* t = g.transform(); t; t = t->parent()) {
        if (Selectable* s = t->gameObject()->GetComponent<Selectable>()) return s;
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// An unset targetGraphic falls back to the graphic on the selectable's own object. A reference
// that is set but yields null matches no graphic.
bool IsTargetOf(const Selectable& s, const Graphic& g) {
    Graphic* target = s.targetGraphic.get();
    if (!target && s.targetGraphic.IsUnset()) target = s.GetComponent<Graphic>();
    return target == &g;
}

// The caption and icons of a disabled button fade with its face (which takes the disabled tint),
// so the button reads as disabled as a whole. Other widgets keep their parts: a progress bar is a
// non-interactable slider whose fill must stay bright.
bool FadesAsDisabled(const Selectable* owner, const Graphic& g) {
    return owner && ComponentCast<Button>(owner) && owner->state() == Selectable::SelectionState::Disabled &&
           !IsTargetOf(*owner, g);
}

} // namespace

UiRenderer::UiRenderer(const UiFonts& fonts, TextureLookup textures)
    : fonts_(fonts), textures_(std::move(textures)) {}

Rect UiRenderer::ToGuiRect(const Rect& r) const {
    // Screen rectangles count y up from the bottom, GUI ones down from the top. On a 720 high
    // screen, y 100 with height 50 gives 720 - 150 = 570.
    return Rect(r.x, float(screenHeight_) - (r.y + r.height), r.width, r.height);
}

void UiRenderer::Draw(ImDrawList& list, int screenWidth, int screenHeight, float time) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    time_ = time;
    // The keys are raw Text pointers, so ends from an earlier frame must not survive: the text may
    // have moved or be gone.
    textEnds_.clear();
    // The immediate-mode GUI is part of the game's screen: a layer that takes all input (a
    // full-screen ad) is drawn over it, as over the canvases beneath it.
    const ModalLayer* modal = ModalLayer::Top();
    const Canvas* holder = modal && modal->capturesInput ? modal->GetComponentInParent<Canvas>() : nullptr;
    // The root canvas the GUI must stay beneath. It is null without a capturing layer inside a
    // canvas, and then the GUI goes on top after the loop.
    const Canvas* over = holder ? holder->drawRoot() : nullptr;
    bool guiDrawn = false;
    // Flat shapes read no texture; texts and pictures name their own.
    list.PushTextureID(UiDrawer::kSolid);
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (canvas == over && !guiDrawn) {
            DrawGUI(list);
            guiDrawn = true;
        }
        DrawCanvas(list, *canvas);
    }
    if (!guiDrawn) DrawGUI(list);
    list.PopTextureID();
}

void UiRenderer::DrawCanvas(ImDrawList& list, Canvas& canvas) {
    std::vector<InputField*> focused;
    for (Graphic* g : Graphic::InDrawOrder(canvas)) {
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        RectTransform::Placement placement = rt->Resolve();
        Rect box = ToGuiRect(placement.ToScreen(placement.local));
        if (box.width <= 0.0f || box.height <= 0.0f) continue;
        glm::vec4 color = g->drawColor();
        Selectable* owner = OwningSelectable(*g);
        // DrawImage works out its colour again from the image, so this fade serves texts and the
        // zero-alpha test. Keep the factor equal to the one there.
        if (FadesAsDisabled(owner, *g)) color.a *= 0.5f;
        if (color.a <= 0.0f) continue;

        if (auto* image = ComponentCast<Image>(g)) {
            DrawImage(list, *image, box);
        } else if (auto* text = ComponentCast<Text>(g)) {
            // Turns the font size into pixels: 24 at 1.5 pixels per unit and scale 1 gives 36.
            // Below one pixel nothing is drawn, and the box corner is stored as the end.
            const float px = float(text->fontSize) * placement.pixelsPerUnit * placement.scale.y;
            if (px >= 1.0f && !text->text.empty())
                textEnds_[text] = DrawText(list, box, text->text, px, text->fontStyle == FontStyle::Bold,
                                           text->alignment, Color(color), true);
            else
                textEnds_[text] = ImVec2(box.x, box.y);
        }
        // Fields are collected when their target graphic is drawn, so one whose target was skipped
        // above for an empty box or zero alpha gets no caret.
        if (auto* field = ComponentCast<InputField>(owner);
            field && field->isFocused() && IsTargetOf(*field, *g))
            focused.push_back(field);
    }
    // The caret of a focused input field, after the text it edits, blinking twice a second.
    for (InputField* field : focused) {
        if (std::fmod(time_, 1.0f) >= 0.5f) continue;
        Text* text = field->textComponent.get();
        if (!text) continue;
        RectTransform* rt = text->rectTransform();
        if (!rt) continue;
        RectTransform::Placement placement = rt->Resolve();
        Rect box = ToGuiRect(placement.ToScreen(placement.local));
        const float px = float(text->fontSize) * placement.pixelsPerUnit * placement.scale.y;
        // The start for an empty field: 2 pixels from the left and centred, so a box 40 high with
        // 20 pixel text puts the caret 10 down. Otherwise the end stored while drawing the text is
        // used.
        ImVec2 end(box.x + 2.0f, box.y + (box.height - px) * 0.5f);
        if (auto it = textEnds_.find(text); it != textEnds_.end() && !field->text().empty()) end = it->second;
        list.AddRectFilled(ImVec2(end.x + 1.0f, end.y),
                           ImVec2(end.x + 1.0f + std::max(1.0f, px * 0.08f), end.y + px), Color(text->color));
    }
}

void UiRenderer::DrawImage(ImDrawList& list, Image& image, const Rect& box) {
    glm::vec4 color = image.drawColor();
    Selectable* owner = OwningSelectable(image);
    if (FadesAsDisabled(owner, image)) color.a *= 0.5f;

    // Widgets get rounded corners and a soft drop shadow; slider parts are pills.
    float rounding = 0.0f;
    const bool widgetFace = owner && IsTargetOf(*owner, image);
    if (ComponentCast<Slider>(owner))
        rounding = std::min(box.width, box.height) * 0.5f;
    else if (widgetFace)
        rounding = std::min(box.height * 0.22f, 12.0f);
    if (widgetFace && color.a > 0.2f && !ComponentCast<Slider>(owner)) {
        // The shadow grows with the widget, 2 pixels down for a height of 40 and 1.5 for 30 or
        // less, and is added first so the face covers it.
        const float drop = std::max(1.5f, box.height * 0.05f);
        list.AddRectFilled(ImVec2(box.x + drop * 0.5f, box.y + drop),
                           ImVec2(box.x + box.width + drop * 0.5f, box.y + box.height + drop),
                           IM_COL32(0, 0, 0, int(70 * color.a)), rounding);
    }

    bool flip = false;
    ImTextureID texture = image.sprite.empty() ? nullptr : textures_(image.sprite, flip);
    const ImU32 col = Color(color);
    ImVec2 uv0(0, flip ? 1.0f : 0.0f), uv1(1, flip ? 0.0f : 1.0f);
    Rect r = box;
    if (texture && image.preserveAspect) {
        if (const Texture2D* t = Texture2D::Find(image.sprite)) {
            const float aspect = float(t->width()) / float(t->height());
            // Only r shrinks, centred in the box; shadow and outlines keep the full box. With
            // aspect 2, a 300x100 box gives w = 200 and moves x by 50, while a 100x100 box gives h
            // = 50 and moves y by 25.
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
            } else {
                float h = r.width / aspect;
                r = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
            }
        }
    }

    if (image.type == Image::Type::Filled && image.fillAmount() < 1.0f) {
        const float f = image.fillAmount();
        if (f <= 0.0f) return;
        if (image.fillMethod == Image::FillMethod::Radial360) {
            // A pie swept from the fill origin, clipped to the box.
            const ImVec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
            // Half the diagonal reaches the corners, so the clipped pie covers the whole box at a
            // full turn: 30x40 gives 25.
            const float radius = std::sqrt(r.width * r.width + r.height * r.height) * 0.5f;
            // With y downward these are the bottom, right, top and left. Origin 2 with f = 0.25
            // clockwise runs from -kPi/2 to 0, the top right quarter.
            static const float kStart[4] = {kPi * 0.5f, 0.0f, -kPi * 0.5f, kPi};
            const float a0 = kStart[std::clamp(image.fillOrigin, 0, 3)];
            // GUI y grows downward, so a growing angle turns clockwise on screen.
            const float a1 = a0 + (image.fillClockwise ? 1.0f : -1.0f) * f * 2.0f * kPi;
            list.PushClipRect(Min(r), Max(r), true);
            // Two halves, each at most half a turn, so every filled path stays convex.
            const float mid = (a0 + a1) * 0.5f;
            for (auto [from, to] : {std::pair{a0, mid}, std::pair{mid, a1}}) {
                list.PathLineTo(c);
                list.PathArcTo(c, radius, from, to, std::max(4, int(24 * f)));
                list.PathFillConvex(col);
            }
            list.PopClipRect();
            return;
        }
        const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
        if (horizontal) {
            // Position and u range shrink together, so the picture is cropped rather than
            // squeezed. At f = 0.25 a 200 wide box keeps 50: at the right edge with u 0.75 to 1,
            // or at the left with u 0 to 0.25.
            const float w = r.width * f;
            if (image.fillOrigin == 1) {
                uv0.x = 1.0f - f;
                r = Rect(r.x + r.width - w, r.y, w, r.height);
            } else {
                uv1.x = f;
                r.width = w;
            }
        } else {
            const float h = r.height * f;
            // Origin 0 is the bottom edge on screen.
            const float v = flip ? -1.0f : 1.0f;
            // Origin 1 keeps the top edge. The signed step moves v the right way for both storage
            // orders: at f = 0.25 the lower end is 0 + 0.25 or, flipped, 1 - 0.25.
            if (image.fillOrigin == 1) {
                uv1.y = uv0.y + v * f;
                r.height = h;
            } else {
                uv0.y = uv1.y - v * f;
                r = Rect(r.x, r.y + r.height - h, r.width, h);
            }
        }
    }
    if (texture)
        list.AddImageRounded(texture, Min(r), Max(r), uv0, uv1, col, rounding);
    else
        list.AddRectFilled(Min(r), Max(r), col, rounding);

    if (widgetFace && owner && !ComponentCast<Slider>(owner)) {
        const auto state = owner->state();
        const float line = std::max(1.0f, box.height * 0.03f);
        if (state == Selectable::SelectionState::Highlighted) {
            list.AddRectFilled(Min(box), Max(box), IM_COL32(255, 255, 255, 28), rounding);
            list.AddRect(Min(box), Max(box), IM_COL32(255, 255, 255, 190), rounding, 0, line * 1.5f);
        } else if (state == Selectable::SelectionState::Pressed) {
            list.AddRectFilled(Min(box), Max(box), IM_COL32(0, 0, 0, 40), rounding);
            list.AddRect(Min(box), Max(box), IM_COL32(255, 255, 255, 120), rounding, 0, line);
        } else {
            list.AddRect(Min(box), Max(box), IM_COL32(0, 0, 0, int(60 * color.a)), rounding, 0, line);
        }
        // The focus frame goes over the state outline and is twice as thick as line, so it shows
        // in whichever state the field is in.
        if (auto* field = ComponentCast<InputField>(owner); field && field->isFocused())
            list.AddRect(Min(box), Max(box), IM_COL32(255, 214, 120, 230), rounding, 0, line * 2.0f);
    }
}

ImVec2 UiRenderer::DrawText(ImDrawList& list, const Rect& box, const std::string& text, float px, bool bold,
                            TextAnchor alignment, ImU32 color, bool shadow) {
    ImFont* font = fonts_.Pick(px, bold);
    if (!font || text.empty()) return ImVec2(box.x, box.y);
    const std::vector<TextLine> lines = BreakLines(*font, px, text, box.width);
    const float lineHeight = px * kLineSpacing;
    const float total = lineHeight * float(lines.size());
    const int a = int(alignment);
    // This relies on TextAnchor listing its values row by row, three to a row: 5 gives column 2
    // and row 1, right and middle.
    const int column = a % 3, row = a / 3;
    float y = box.y;
    if (row == 1) y += (box.height - total) * 0.5f;
    if (row == 2) y += box.height - total;
    // Splits the extra line spacing evenly above and below the glyphs, for top alignment as well.
    y += (lineHeight - px) * 0.5f;
    const ImU32 shadowColor = IM_COL32(0, 0, 0, int(((color >> IM_COL32_A_SHIFT) & 0xFF) * 0.45f));
    const float offset = std::max(1.0f, px / 24.0f);
    ImVec2 last(box.x, y);
    // ImGui expects the font's atlas to be the current texture when text is added, and Draw has
    // left kSolid on top.
    list.PushTextureID(font->ContainerAtlas->TexID);
    for (const TextLine& line : lines) {
        float x = box.x;
        if (column == 1) x += (box.width - line.width) * 0.5f;
        if (column == 2) x += box.width - line.width;
        x = std::round(x);
        if (line.end > line.begin) {
            if (shadow)
                list.AddText(font, px, ImVec2(x + offset, std::round(y) + offset), shadowColor, line.begin,
                             line.end);
            list.AddText(font, px, ImVec2(x, std::round(y)), color, line.begin, line.end);
        }
        // This sits outside the check above, so an empty last line still moves the end, and with
        // it the caret, down to that line.
        last = ImVec2(x + line.width, y);
        y += lineHeight;
    }
    list.PopTextureID();
    return last;
}

void UiRenderer::DrawGUI(ImDrawList& list) {
    std::vector<const GUICommand*> commands;
    // Pointers are sorted instead of the commands, so the list must stay unchanged until drawing
    // ends. The stable sort keeps equal depths in list order, later over earlier.
    for (const GUICommand& c : GUI::commands())
        commands.push_back(&c);
    // Lower depths are drawn over higher ones.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const GUICommand* a, const GUICommand* b) { return a->depth > b->depth; });
    const float px = 16.0f;
    for (const GUICommand* c : commands) {
        const Rect& r = c->rect;
        if (r.width <= 0.0f || r.height <= 0.0f) continue;
        const ImU32 col = Color(c->color);
        switch (c->kind) {
        case GUICommand::Kind::Label:
            DrawText(list, r, c->text, c->fontSize > 0 ? float(c->fontSize) : px, c->bold, c->alignment, col,
                     true);
            break;
        case GUICommand::Kind::Box:
            // Only the alpha of the command's colour reaches the panel: at 0.5 the fill has 0.35.
            // The full colour goes to the caption.
            list.AddRectFilled(Min(r), Max(r), Color(glm::vec4(0.08f, 0.08f, 0.1f, 0.7f * c->color.a)), 6.0f);
            list.AddRect(Min(r), Max(r), Color(glm::vec4(1.0f, 1.0f, 1.0f, 0.25f * c->color.a)), 6.0f);
            if (!c->text.empty())
                DrawText(list, Rect(r.x + 4, r.y + 4, r.width - 8, r.height - 8), c->text, px, false,
                         TextAnchor::UpperCenter, col, true);
            break;
        case GUICommand::Kind::Button:
            list.AddRectFilled(Min(r), Max(r), Color(glm::vec4(0.25f, 0.27f, 0.3f, 0.9f * c->color.a)), 5.0f);
            list.AddRect(Min(r), Max(r), Color(glm::vec4(1.0f, 1.0f, 1.0f, 0.35f * c->color.a)), 5.0f);
            DrawText(list, r, c->text, px, false, TextAnchor::MiddleCenter, col, true);
            break;
        case GUICommand::Kind::Texture: {
            bool flip = false;
            ImTextureID t = textures_(c->texture, flip);
            // A texture that is not found leaves a plain rectangle in the command's colour.
            if (t)
                list.AddImage(t, Min(r), Max(r), ImVec2(0, flip ? 1.0f : 0.0f), ImVec2(1, flip ? 0.0f : 1.0f),
                              col);
            else
                list.AddRectFilled(Min(r), Max(r), col);
            break;
        }
        }
    }
}

} // namespace engine
