// UI drawing reads the widgets: disabled buttons look disabled as a whole, and texts wrap and align
// inside their rectangles. Draw lists are checked without a GPU.
#include "engine/render/UiRenderer.h"

#include "content/widgets/UiBuilder.h"
#include "engine/render/UiDrawer.h"
#include "engine/render/UiFonts.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/Screen.h"
#include "tests/engine/EngineFixture.h"

#include <imgui.h>

using namespace engine;

namespace {

// Checks what the UI renderer writes into an ImGui draw list, with no GPU behind it. The fixture
// adds an ImGui context, a font atlas built in memory and a renderer to the engine fixture. A test
// builds widgets, runs an engine frame where needed, then draws inside an ImGui frame; Draw()
// wraps that step and hands back a copy of the vertices. Shapes are told apart by exact vertex
// colour, by the texture their command uses or by their place in the list, which is why the
// widgets get pure blue, green or red.
class UiRendererTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name keeps ImGui from reading or writing its settings file, so no state passes
        // from one run to the next.
        io.IniFilename = nullptr;
        // Loading and building come before the first NewFrame, because glyph positions and the
        // white pixel's coordinates exist only in a built atlas.
        fonts_.Load(*io.Fonts);
        io.Fonts->Build();
        // No platform backend fills these in, so the test does. The size matches the screen
        // resolution set above and the size given to the renderer.
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        // The callback answers each name with an empty texture id, so drawing needs no image
        // files.
        renderer_ =
            std::make_unique<UiRenderer>(fonts_, [](const std::string&, bool&) { return ImTextureID{}; });
    }
    void TearDown() override {
        // The renderer goes while the ImGui context still exists; fonts_ is declared before it and
        // outlives it.
        renderer_.reset();
        ImGui::DestroyContext(context_);
        test::EngineTest::TearDown();
    }
    // Draws the frame's UI and returns its vertices.
    std::vector<ImDrawVert> Draw() {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        renderer_->Draw(list, 1280, 720, 0.0f);
        // Copied because the list belongs to ImGui and is reused by the next frame; a test can
        // then hold the result of one state while it draws another.
        std::vector<ImDrawVert> out(list.VtxBuffer.begin(), list.VtxBuffer.end());
        ImGui::EndFrame();
        return out;
    }
    // Gives the strongest alpha among vertices of exactly this colour, or -1 when there are none,
    // so an absent colour differs from a fully transparent one (0). The mask drops the alpha byte,
    // so callers pass rgb with alpha 0: 0x80FFFFFF matches white and yields 128. The maximum is
    // taken because the outer fringe of an anti-aliased shape has alpha 0.
    static int MaxAlphaOf(const std::vector<ImDrawVert>& v, ImU32 rgb) {
        int best = -1;
        for (const ImDrawVert& x : v)
            if ((x.col & 0x00FFFFFF) == rgb) best = std::max(best, int(x.col >> IM_COL32_A_SHIFT));
        return best;
    }

    ImGuiContext* context_ = nullptr;
    UiFonts fonts_;
    std::unique_ptr<UiRenderer> renderer_;
};

TEST_F(UiRendererTest, AButtonShowsHoverAndWhenNotInteractableFadesFaceAndCaption) {
    GameObject* canvas = content::widgets::MakeCanvas("Canvas");
    Button* b = content::widgets::Action("B", canvas->transform(), "Go", {0.0f, 0.0f, 1.0f, 1.0f},
                                         content::widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {200, 60});
    Frames(1);
    const ImU32 white = IM_COL32(255, 255, 255, 0), blue = IM_COL32(0, 0, 255, 0);
    std::vector<ImDrawVert> on = Draw();
    EXPECT_EQ(MaxAlphaOf(on, white), 255) << "caption";
    EXPECT_EQ(MaxAlphaOf(on, blue), 255) << "face";
    // Compares all four channels: the white caption at alpha 255 does not count as the white
    // outline at alpha 190.
    auto outlined = [](const std::vector<ImDrawVert>& v) {
        return std::any_of(v.begin(), v.end(),
                           [](const ImDrawVert& x) { return x.col == IM_COL32(255, 255, 255, 190); });
    };
    EXPECT_FALSE(outlined(on));
    // No engine frame runs between the move and the drawing, so the outline has to follow the
    // pointer in the very next draw.
    EventSystem::current()->PointerMove(b->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_TRUE(outlined(Draw())) << "hovered";
    // Takes the pointer off the button again, so that the disabled state is drawn without hover.
    EventSystem::current()->PointerMove({0, 0});

    b->interactable = false;
    Frames(1);
    std::vector<ImDrawVert> off = Draw();
    EXPECT_LE(MaxAlphaOf(off, white), 128) << "caption fades";
    // -1 means that not one pure blue vertex is left: the tint changes the face's colour itself,
    // not just its alpha.
    EXPECT_EQ(MaxAlphaOf(off, blue), -1) << "face takes the disabled tint";
}

// Flat shapes (a button's face, shadow and outline) are drawn without a texture, which a software
// rasterizer fills much faster; the caption comes from the font atlas (drawn flat, it would show as
// solid boxes).
TEST_F(UiRendererTest, FlatShapesReadNoTextureAndTextReadsTheFontAtlas) {
    GameObject* canvas = content::widgets::MakeCanvas("Canvas");
    content::widgets::Action("B", canvas->transform(), "Go", {0.0f, 0.0f, 1.0f, 1.0f},
                             content::widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {200, 60});
    Frames(1);
    // Draw() returns vertices only. This test also needs the commands and indices, so it keeps the
    // ImGui frame open while it reads them.
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    renderer_->Draw(list, 1280, 720, 0.0f);
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const ImVec2 white = atlas.TexUvWhitePixel;
    int flatFace = 0, glyphCorners = 0, texturedFlat = 0;
    for (const ImDrawCmd& cmd : list.CmdBuffer)
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
            // An index counts from its command's VtxOffset, so both are added to reach the vertex.
            // Going through the indices ties each vertex to the texture it is drawn with; vertices
            // shared by triangles are counted repeatedly, so the totals are only compared with
            // zero.
            const ImDrawVert& v = list.VtxBuffer[int(list.IdxBuffer[int(cmd.IdxOffset + i)] + cmd.VtxOffset)];
            // ImGui gives untextured shapes the coordinates of one white atlas pixel, so any other
            // coordinates mean a glyph corner.
            const bool atWhite = v.uv.x == white.x && v.uv.y == white.y;
            if (cmd.TextureId == UiDrawer::kSolid) {
                EXPECT_TRUE(atWhite) << "a glyph drawn without its texture";
                flatFace += v.col == IM_COL32(0, 0, 255, 255);
            } else if (cmd.TextureId == atlas.TexID) {
                glyphCorners += !atWhite;
                texturedFlat += atWhite;
            }
        }
    EXPECT_GT(flatFace, 0) << "the face is drawn flat";
    EXPECT_GT(glyphCorners, 0) << "the caption is drawn from the atlas";
    EXPECT_EQ(texturedFlat, 0) << "no flat shape reads the atlas";
    ImGui::EndFrame();
}

TEST_F(UiRendererTest, AProgressBarIsANonInteractableSliderWhoseFillStaysBright) {
    GameObject* canvas = content::widgets::MakeCanvas("Canvas");
    Slider* bar = content::widgets::Bar("Bar", canvas->transform(), 0, 100, {0.0f, 1.0f, 0.0f, 1.0f},
                                        content::widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {400, 20});
    // Half of the 0 to 100 range, so that the fill has a width to draw.
    bar->SetValue(50);
    EXPECT_FALSE(bar->IsInteractable());
    Frames(1);
    EXPECT_EQ(MaxAlphaOf(Draw(), IM_COL32(0, 255, 0, 0)), 255);
}

TEST_F(UiRendererTest, TextWrapsInsideItsRectangleAndFollowsItsAlignment) {
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const Rect box(100, 100, 200, 300);
    renderer_->DrawText(list, box, "a line of words that cannot fit on one line of this box", 20, false,
                        TextAnchor::UpperLeft, IM_COL32_WHITE, false);
    // The bounds start inside out, so the first vertex replaces them. With no vertices at all the
    // height would be negative and the last check would fail.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const ImDrawVert& v : list.VtxBuffer) {
        minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
    }
    EXPECT_GE(minX, box.x - 1.0f);
    EXPECT_LE(maxX, box.x + box.width + 1.0f);
    EXPECT_GE(minY, box.y - 1.0f);
    EXPECT_GT(maxY - minY, 2 * 20.0f) << "three lines or more";

    // The reset also empties the clip and texture stacks, which ImGui fills itself at NewFrame, so
    // both are pushed again before more text is drawn.
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    renderer_->DrawText(list, box, "Hi", 20, true, TextAnchor::LowerRight, IM_COL32_WHITE, false);
    maxX = -1e9f, maxY = -1e9f;
    for (const ImDrawVert& v : list.VtxBuffer)
        maxX = std::max(maxX, v.pos.x), maxY = std::max(maxY, v.pos.y);
    EXPECT_NEAR(maxX, box.x + box.width, 3.0f);
    // The margin is wider than for the right edge because "Hi" has no descenders and ends above
    // the bottom of its line.
    EXPECT_NEAR(maxY, box.y + box.height, 8.0f);
    ImGui::EndFrame();
}

TEST_F(UiRendererTest, TheImmediateGuiDrawsOverTheScreensButUnderAnAdThatTakesTheInput) {
    GameObject* ad = content::widgets::MakeCanvas("Ad", 1000);
    content::widgets::Box("Shade", ad->transform(), {1.0f, 0.0f, 0.0f, 1.0f},
                          content::widgets::Anchor::Fill(), {0, 0}, {0, 0});
    ad->SetActive(false);
    // Added while the ad is inactive, so capturesInput is already set when the ad is switched on.
    ad->AddComponent<ModalLayer>()->capturesInput = true;
    Frames(1);
    // Where the GUI's green label and the red shade come in the draw list: later is on top.
    auto order = [&] {
        GUI::BeginFrame();
        GUI::color = {0.0f, 1.0f, 0.0f, 1.0f};
        GUI::Label(Rect(10, 10, 200, 30), "Health 100");
        std::vector<ImDrawVert> v = Draw();
        // Index of the first vertex with this colour, or -1. The assertions below rule out -1
        // first, since a missing label would otherwise pass as being under the shade.
        auto first = [&](ImU32 rgb) {
            for (size_t i = 0; i < v.size(); ++i)
                if ((v[i].col & 0x00FFFFFF) == rgb) return long(i);
            return -1L;
        };
        return std::make_pair(first(IM_COL32(0, 255, 0, 0)), first(IM_COL32(255, 0, 0, 0)));
    };
    ad->SetActive(true);
    auto [gui, shade] = order();
    ASSERT_GE(gui, 0);
    ASSERT_GE(shade, 0);
    EXPECT_LT(gui, shade) << "the ad covers the GUI";
    // A canvas that leaves the input to the game stays under the GUI.
    ad->GetComponent<ModalLayer>()->SetEnabled(false);
    std::tie(gui, shade) = order();
    EXPECT_GT(gui, shade);
}

} // namespace
