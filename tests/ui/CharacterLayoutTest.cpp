// The character screen's panels hold their contents: every widget of the browsing card, the
// "Your hunter" summary and the skills grid lies inside its panel, at 1280 x 720 and 1920 x 1080.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/ui/MenuFixture.h"

using namespace engine;

namespace {

using CharacterLayoutTest = MenuFixture;

// Opens the character screen and, at two window sizes, compares the screen rectangle of each
// RectTransform found under four panels with the panel's own. The panels are looked up with At,
// which does not ask for them to be live, and no tab is clicked, so the panels of the other tabs
// are measured as well as the browsing card.
TEST_F(CharacterLayoutTest, EveryWidgetLiesInsideItsPanelAtBothWindowSizes) {
    OpenMenu();
    Click(kPlay);
    const char* panels[] = {"winCusomization/Card", "winAttribute/Summary", "winSkills/SkillList",
                            "winSkills/SkillDetail"};
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
        Screen::SetResolution(size.x, size.y);
        for (const char* name : panels) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.x));
            GameObject* panel = At(kChars + "/" + name);
            ASSERT_NE(panel, nullptr);
            const Rect outer = panel->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_GE(outer.yMin(), 0.0f) << "the panel stays on the screen";
            int checked = 0;
            for (RectTransform* r : panel->GetComponentsInChildren<RectTransform>(true)) {
                const Rect inner = r->GetScreenRect();
                // Half a unit of tolerance on each side: with an outer right edge at 400, a child
                // ending at 400.5 passes and one ending at 400.6 fails.
                const float slack = 0.5f;
                EXPECT_TRUE(inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
                            inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack)
                    << r->transform()->Path() << " runs out of its panel";
                ++checked;
            }
            // Without this a panel with nothing under it would pass, since the loop would compare
            // nothing.
            EXPECT_GT(checked, 3);
        }
    }
    Screen::SetResolution(1280, 720);
}

} // namespace
