// Anchors, pivots, stretching, nesting, scale and the canvas scaler, checked as screen rectangles.
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <optional>

namespace engine::test {
namespace {

struct Layout {
    // The anchors are fractions of the parent's rectangle, and size is added to the span between
    // them: anchors 0 to 1 with size -20 on a 1280 wide parent give 1260. position moves the pivot
    // from the matching point within that span.
    glm::vec2 anchorMin, anchorMax, position, size, pivot{0.5f, 0.5f};
    glm::vec2 scale{1.0f};
};

struct LayoutCase {
    const char* name;
    glm::ivec2 screen;
    // An empty value means no scaler at all, which differs from 0, a scaler that follows width
    // alone.
    std::optional<float> match; // with a 1280×720 scaler matching this much height
    std::optional<Layout> parent;
    Layout child;
    // In screen pixels from the bottom-left corner, after canvas and local scaling.
    Rect expected;
};

class UiLayout : public UiTest {};

TEST_F(UiLayout, ScreenRectFollowsAnchorsPivotAndScale) {
    const glm::vec2 c{0.5f, 0.5f};
    // To work out a row, find the pivot point, then step back by pivot times size. In "horizontal
    // band" the pivot is at y 360 - 100 = 260, and half of the height 30 below that is 245. In
    // "child of a parent, scaled canvas" the parent's top-right corner is (300, 200), the child's
    // lower-left is (280, 190), and the factor 2 gives (560, 380).
    const LayoutCase cases[] = {
        {"centred default", {1280, 720}, {}, {}, {c, c, {0, 0}, {100, 100}}, {590, 310, 100, 100}},
        {"bottom-left pivot",
         {1280, 720},
         {},
         {},
         {{0, 0}, {0, 0}, {10, 20}, {50, 40}, {0, 0}},
         {10, 20, 50, 40}},
        {"top-right corner",
         {1280, 720},
         {},
         {},
         {{1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}},
         {1170, 660, 100, 50}},
        {"offset from anchor to pivot",
         {1280, 720},
         {},
         {},
         {c, c, {30, -40}, {100, 60}, {0, 1}},
         {670, 260, 100, 60}},
        {"stretch with margins",
         {1280, 720},
         {},
         {},
         {{0, 0}, {1, 1}, {0, 0}, {-20, -20}},
         {10, 10, 1260, 700}},
        {"horizontal band",
         {1280, 720},
         {},
         {},
         {{0, 0.5f}, {1, 0.5f}, {0, -100}, {0, 30}},
         {0, 245, 1280, 30}},
        {"asymmetric stretch keeps pivot maths",
         {1280, 720},
         {},
         {},
         {{0, 0}, {0.5f, 1}, {10, 0}, {0, 0}, {0, 0}},
         {10, 0, 640, 720}},
        {"scaler doubles units", {2560, 1440}, 0.0f, {}, {c, c, {0, 0}, {100, 100}}, {1180, 620, 200, 200}},
        {"scaler on width",
         {1920, 720},
         0.0f,
         {},
         {{0, 0}, {0, 0}, {10, 10}, {100, 100}, {0, 0}},
         {15, 15, 150, 150}},
        {"scaler on height",
         {1920, 720},
         1.0f,
         {},
         {{0, 0}, {0, 0}, {10, 10}, {100, 100}, {0, 0}},
         {10, 10, 100, 100}},
        {"child of a placed parent",
         {1280, 720},
         {},
         Layout{{0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0}},
         {{0, 0}, {1, 1}, {0, 0}, {-20, -20}},
         {110, 110, 180, 80}},
        {"child of a parent, scaled canvas",
         {2560, 1440},
         0.0f,
         Layout{{0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0}},
         {{1, 1}, {1, 1}, {0, 0}, {20, 10}, {1, 1}},
         {560, 380, 40, 20}},
        {"parent scaled around its pivot",
         {1280, 720},
         {},
         Layout{c, c, {0, 0}, {200, 200}, c, {0.5f, 0.5f}},
         {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {0, 0}},
         {590, 310, 20, 20}},
        {"scaled to nothing", {1280, 720}, {}, {}, {c, c, {0, 0}, {100, 100}, c, {0, 0}}, {640, 360, 0, 0}},
    };
    for (const LayoutCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        Screen::SetResolution(tc.screen.x, tc.screen.y);
        GameObject* canvas = MakeCanvas();
        // Tests whether a value is present, not whether it is non-zero, so a match of 0 still adds
        // a scaler.
        if (tc.match) canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = *tc.match;
        Transform* parent = canvas->transform();
        auto place = [](GameObject* go, const Layout& l) {
            auto* rt = go->AddComponent<RectTransform>();
            rt->SetRect(l.anchorMin, l.anchorMax, l.position, l.size, l.pivot);
            // The z scale stays 1, as a layout scales only in the plane.
            go->transform()->SetLocalScale({l.scale, 1.0f});
            return rt;
        };
        if (tc.parent) parent = place(GameObject::Create("Parent", parent), *tc.parent)->transform();
        // The rectangle is read with no frame run since placement, so it has to be right on
        // demand.
        Rect r = place(GameObject::Create("Child", parent), tc.child)->GetScreenRect();
        EXPECT_NEAR(r.x, tc.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, tc.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, tc.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, tc.expected.height, 1e-3f);
        // Destruction is deferred, and the frame that follows completes it before the next case
        // builds its own canvas.
        Destroy(canvas);
        Frames(1);
    }
}

// The factor is the width ratio to the power 1 - match, times the height ratio to the power match.
// For 1920x720 against 1280x720 the ratios are 1.5 and 1, so a match of 0.5 gives the square root
// of 1.5.
TEST_F(UiLayout, ScalerBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        glm::ivec2 screen;
        float match, expected;
    } cases[] = {
        {{1280, 720}, 0.0f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{1920, 720}, 0.0f, 1.5f},
        {{1920, 720}, 1.0f, 1.0f},
        {{1920, 720}, 0.5f, std::sqrt(1.5f)},
        // Half the width, twice the height: the ratios cancel in log space (a linear blend gives 1.25).
        {{640, 1440}, 0.5f, 1.0f},
        {{640, 360}, 3.0f, 0.5f}, // match is clamped to 1
    };
    // One scaler serves all the cases, so scaleFactor() must follow the current screen and match,
    // not values from when it was added.
    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::SetResolution(c.screen.x, c.screen.y);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->scaleFactor(), c.expected, 1e-5f);
    }
}

// Both screen ratios are 2, so the factor is 2 whatever the default match is. The canvas is then
// 1280 units wide and the bar 1280 - 100 = 1180.
TEST_F(UiLayout, LocalRectIsInCanvasUnitsAroundThePivot) {
    Screen::SetResolution(2560, 1440);
    GameObject* canvas = MakeCanvas();
    canvas->AddComponent<CanvasScaler>();
    auto* rt = GameObject::Create("Bar", canvas->transform())->AddComponent<RectTransform>();
    rt->SetRect({0, 0}, {1, 0}, {0, 40}, {-100, 30}, {0.25f, 0});
    // The origin is the pivot, so the left edge lies at -0.25 * 1180 = -295.
    EXPECT_EQ(rt->rect(), Rect(-295, 0, 1180, 30));
    // The pivot sits at 0.25 * 1280 = 320 units, which puts the left edge at 320 - 295 = 25 units,
    // or 50 pixels.
    EXPECT_EQ(rt->GetScreenRect(), Rect(50, 80, 2360, 60));
}

} // namespace
} // namespace engine::test
