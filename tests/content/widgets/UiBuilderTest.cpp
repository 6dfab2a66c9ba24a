// The UI builder: where each anchor kind puts a rectangle, what a button's caption is made of, and
// that texts and pictures let clicks through to what is under them.
#include "tests/engine/ui/UiFixture.h"

#include "content/widgets/UiBuilder.h"

namespace engine::test {
namespace {

using content::widgets::Anchor;

class UiBuilder : public UiTest {};

// At puts the rectangle's centre at the anchor point plus the position: 640 - 300 = 340 and 720 -
// 40 - 25 = 655. Pinned uses the anchor as pivot as well, so the top-right box ends 16 pixels from
// both edges: 1280 - 16 - 64 = 1200 and 720 - 16 - 56 = 648. Where the anchors stretch, the size
// is added to the stretched length: Fill with -14 gives 1280 - 14 = 1266, a margin of 7 on each
// side, and the column is 720 - 40 = 680 high.
TEST_F(UiBuilder, EachAnchorKindPlacesTheRectangleOnTheLayout) {
    struct Case {
        const char* name;
        Anchor anchor;
        glm::vec2 position, size;
        Rect expected; // screen pixels from the bottom left of the 1280×720 window
    } cases[] = {
        {"centred on the top edge", Anchor::At(0.5f, 1), {0, -40}, {600, 50}, {340, 655, 600, 50}},
        {"top-right corner pinned", Anchor::Pinned(1, 1), {-16, -16}, {64, 56}, {1200, 648, 64, 56}},
        {"bottom edge pinned", Anchor::Pinned(0.5f, 0), {-150, 130}, {680, 190}, {150, 130, 680, 190}},
        {"filled with a margin", Anchor::Fill(), {0, 0}, {-14, -14}, {7, 7, 1266, 706}},
        {"left column, pivot on its left edge",
         {{0, 0}, {0, 1}, {0, 0.5f}},
         {20, 0},
         {400, -40},
         {20, 20, 400, 680}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, as the checks themselves print only numbers.
        SCOPED_TRACE(c.name);
        GameObject* canvas = content::widgets::MakeCanvas("Canvas");
        GameObject* box =
            content::widgets::Box("Box", canvas->transform(), {1, 1, 1, 1}, c.anchor, c.position, c.size);
        Rect r = box->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
        // The canvas is destroyed and a frame run before the next row builds its own, so the rows
        // do not pile up.
        Destroy(canvas);
        Frames(1);
    }
}

TEST_F(UiBuilder, AButtonCaptionFillsItInTheAskedStyleAndAnEmptyCaptionAddsNoText) {
    GameObject* canvas = content::widgets::MakeCanvas("Canvas");
    Transform* root = canvas->transform();
    // No style is passed here, and the caption is expected to be Bold by default. The second
    // button asks for Normal explicitly.
    Button* bold = content::widgets::Action("Bold", root, "PLAY", {1, 0, 0, 1}, Anchor::At(0.5f, 0.5f),
                                            {0, 0}, {200, 60}, 32);
    Button* plain = content::widgets::Action("Plain", root, "Resume", {1, 0, 0, 1}, Anchor::At(0.5f, 0.5f),
                                             {0, 100}, {200, 60}, 24, FontStyle::Normal);
    Button* bare = content::widgets::Action("Bare", root, "", {1, 0, 0, 1}, Anchor::At(0.5f, 0.5f), {0, -100},
                                            {200, 60});

    Transform* caption = bold->transform()->Find("Text");
    ASSERT_NE(caption, nullptr);
    Text* text = caption->gameObject()->GetComponent<Text>();
    EXPECT_EQ(text->text, "PLAY");
    EXPECT_EQ(text->fontSize, 32);
    EXPECT_EQ(text->fontStyle, FontStyle::Bold);
    // The caption covers its whole button, so the click at the centre further down lands on the
    // text as well.
    EXPECT_EQ(caption->gameObject()->GetComponent<RectTransform>()->GetScreenRect(),
              bold->GetComponent<RectTransform>()->GetScreenRect());
    EXPECT_EQ(plain->GetComponentInChildren<Text>(true)->fontStyle, FontStyle::Normal);
    EXPECT_EQ(bare->GetComponentInChildren<Text>(true), nullptr);

    // The caption does not take the click from its button.
    int clicks = 0;
    bold->onClick.Subscribe("count", [&] { ++clicks; });
    const glm::vec2 centre = bold->GetComponent<RectTransform>()->GetScreenRect().center();
    // A click takes a press and a release, both at the same point here. The count must be exactly
    // 1: 0 would mean the caption took the click.
    EventSystem::current()->PointerDown(centre);
    EventSystem::current()->PointerUp(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiBuilder, CaptionsAndPicturesLetClicksThroughAndABarOnlyShowsItsValue) {
    GameObject* canvas = content::widgets::MakeCanvas("Canvas");
    Transform* root = canvas->transform();
    // Made first and filling the canvas, so it lies beneath the label and the icon, which both
    // cover the centre.
    GameObject* under = content::widgets::Box("Under", root, {0, 0, 0, 1}, Anchor::Fill(), {0, 0}, {0, 0});
    content::widgets::Caption("Label", root, "Hello", 24, {1, 1, 1, 1}, Anchor::At(0.5f, 0.5f), {0, 0},
                              {300, 40});
    content::widgets::Picture("Icon", root, "coin", Anchor::At(0.5f, 0.5f), {0, 0}, {40, 40});
    // (640, 360) is the centre of the 1280×720 window. All three objects are there, but only the
    // box may be reported.
    const std::vector<GameObject*> hits = EventSystem::current()->RaycastAll({640, 360});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], under);

    Slider* bar =
        content::widgets::Bar("Bar", root, 0, 200, {0, 1, 0, 1}, Anchor::At(0.5f, 0), {0, 40}, {400, 20});
    // The bar ignores the user, yet code can still move it with SetValue.
    EXPECT_FALSE(bar->IsInteractable());
    EXPECT_EQ(bar->value(), 0.0f);
    bar->SetValue(50);
    // 50 out of 200 is a quarter, and a quarter of the 400 pixel bar is 100.
    EXPECT_NEAR(bar->fillRect->GetScreenRect().width, 100.0f, 1e-3f);
}

} // namespace
} // namespace engine::test
