// The progress bars of the mission HUD, the loading window and the splash only show a value: a
// pointer pressed and dragged on them, or menu navigation, never moves or selects them.
#include "content/gameplay/GameplayContent.h"
#include "content/screens/MenuScreens.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiActions.h"
#include "tests/GameFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ProgressBarsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::SetResolution(1280, 720);
        engine->RegisterScene({"Empty", -1, nullptr, [](Scene&, std::any&) {}});
    }
    // Presses the pointer near the bar's right end, drags it to the left end and lets go.
    static void PressAndDrag(EventSystem* events, Slider* bar) {
        const Rect r = bar->GetComponent<RectTransform>()->GetScreenRect();
        const glm::vec2 right{r.x + r.width * 0.9f, r.y + r.height * 0.5f};
        const glm::vec2 left{r.x + r.width * 0.1f, r.y + r.height * 0.5f};
        events->PointerMove(right);
        events->PointerDown(right);
        events->PointerMove(left);
        events->PointerUp(left);
    }
};

TEST_F(ProgressBarsTest, TheHudAndLoadingBarsRefuseThePointerAndNavigation) {
    const struct {
        const char* where;
        std::function<void()> open;
        std::vector<std::string> bars;
    } cases[] = {
        {"mission HUD",
         [] { Instantiate(Resources::Load(content::kHudTemplate)); },
         {"healthSlider", "nextLevelSlider"}},
        {"loading window", [] { Instantiate(Resources::Load(content::screens::kLoading)); }, {"LoadingBar"}},
        {"splash", [this] { engine->LoadSceneNow(content::kSplashScene); }, {"LoadingBar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        engine->LoadSceneNow("Empty");
        c.open();
        auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Frames(1);
        for (const std::string& name : c.bars) {
            SCOPED_TRACE(name);
            Slider* bar = nullptr;
            for (Slider* s : FindObjectsOfType<Slider>())
                if (s->gameObject()->name == name) bar = s;
            ASSERT_TRUE(bar);
            bar->SetValueWithoutNotify(bar->minValue + (bar->maxValue - bar->minValue) * 0.5f);
            int changes = 0;
            bar->onValueChanged.Subscribe("count", [&](float) { ++changes; });
            const float before = bar->value();
            PressAndDrag(events, bar);
            EXPECT_FLOAT_EQ(bar->value(), before);
            EXPECT_EQ(changes, 0);
            EXPECT_FALSE(bar->IsInteractable());
            EXPECT_NE(events->currentSelectedGameObject(), bar->gameObject());
            // Nor can the keyboard or a gamepad reach it.
            for (MoveDirection d : {MoveDirection::Down, MoveDirection::Right, MoveDirection::Up})
                ui::Navigate(d);
            EXPECT_NE(events->currentSelectedGameObject(), bar->gameObject());
            EXPECT_FLOAT_EQ(bar->value(), before);
        }
    }
}

} // namespace
