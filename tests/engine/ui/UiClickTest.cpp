// The click path: ui::Click refusals and success, pointer clicks through hit-testing, and
// button events surviving Instantiate with their targets remapped into the copy.
#include "tests/engine/ui/UiFixture.h"

#include "engine/runtime/Resources.h"

#include <functional>

namespace engine::test {
namespace {

class UiClick : public UiTest {
protected:
    // A button on its own canvas whose clicks are counted.
    Button* MakeButton() {
        GameObject* canvas = MakeCanvas();
        Button* button = Widget<Button>("Play", canvas->transform(), {100, 100, 200, 80});
        button->onClick.Subscribe("count", [this] { ++clicks; });
        return button;
    }
    int clicks = 0;
};

TEST_F(UiClick, RefusesButtonsThatCannotBeClicked) {
    struct Case {
        const char* name;
        std::function<void(Button*)> spoil;
        const char* reason;
    } cases[] = {
        {"inactive parent", [](Button* b) { b->transform()->parent()->gameObject()->SetActive(false); },
         "(\"Canvas\" is inactive)"},
        {"disabled", [](Button* b) { b->SetEnabled(false); }, "is disabled"},
        {"not interactable", [](Button* b) { b->interactable = false; }, "is not interactable"},
        {"destroy pending", [](Button* b) { Destroy(b); }, "is being destroyed"},
        {"destroyed",
         [this](Button* b) {
             Destroy(b->gameObject());
             Frames(1);
         },
         "has been destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Button> button = MakeButton();
        c.spoil(button.get());
        ClickResult r = ui::Click(button);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    }
    ClickResult none = ui::Click(nullptr);
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.reason.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiClick, ClickRaisesOnClickOnceAndSelectsTheButton) {
    EventSystem* es = MakeEventSystem();
    Button* button = MakeButton();
    ClickResult r = ui::Click(button);
    EXPECT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.reason.empty());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());
}

class UiPointer : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas();
        // B is a later sibling than A, so it is drawn over it where they overlap (x 150..200).
        a = Widget<Button>("A", canvas->transform(), {100, 100, 100, 50});
        b = Widget<Button>("B", canvas->transform(), {150, 100, 100, 50});
        a->onClick.Subscribe("a", [this] { log += "A"; });
        b->onClick.Subscribe("b", [this] { log += "B"; });
    }
    void ClickAt(glm::vec2 p) {
        es->PointerDown(p);
        es->PointerUp(p);
    }
    EventSystem* es = nullptr;
    GameObject* canvas = nullptr;
    Button *a = nullptr, *b = nullptr;
    std::string log;
};

TEST_F(UiPointer, TopmostRaycastTargetTakesTheClick) {
    const glm::vec2 overlap{175, 120};
    EXPECT_EQ(es->RaycastAll(overlap), (std::vector<GameObject*>{b->gameObject(), a->gameObject()}));
    ClickAt(overlap);
    ClickAt({120, 120});
    EXPECT_EQ(log, "BA");

    // A decoration that ignores rays does not block; one that takes them does.
    Image* cover = Widget<Image>("Cover", canvas->transform(), {0, 0, 400, 400});
    cover->raycastTarget = false;
    ClickAt(overlap);
    EXPECT_EQ(log, "BAB");
    cover->raycastTarget = true;
    ClickAt(overlap);
    EXPECT_EQ(log, "BAB");
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);

    // Root canvases stack by sortingOrder, whatever their creation order.
    Destroy(cover->gameObject());
    Frames(1);
    GameObject* top = MakeCanvas("Top", 5);
    Button* c = Widget<Button>("C", top->transform(), {160, 110, 10, 10});
    c->onClick.Subscribe("c", [this] { log += "C"; });
    canvas->GetComponent<Canvas>()->sortingOrder = 1;
    ClickAt({165, 115});
    EXPECT_EQ(log, "BABC");
    top->GetComponent<Canvas>()->sortingOrder = 0;
    ClickAt({165, 115});
    EXPECT_EQ(log, "BABCB");
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameWidget) {
    es->PointerMove({120, 120});
    EXPECT_EQ(a->state(), Selectable::SelectionState::Highlighted);
    es->PointerDown({120, 120});
    EXPECT_EQ(a->state(), Selectable::SelectionState::Pressed);
    es->PointerMove({230, 120});
    EXPECT_EQ(a->state(), Selectable::SelectionState::Normal);
    EXPECT_EQ(b->state(), Selectable::SelectionState::Highlighted);
    es->PointerUp({230, 120});
    EXPECT_EQ(log, "");

    // Pressing a widget that is not interactable does nothing, and it shows as disabled.
    a->interactable = false;
    ClickAt({120, 120});
    EXPECT_EQ(log, "");
    EXPECT_EQ(a->state(), Selectable::SelectionState::Disabled);
}

TEST_F(UiPointer, MouseInputFedBetweenFramesClicks) {
    Frames(1);
    Input::SetMousePosition({220, 120});
    Input::SetKey(KeyCode::Mouse0, true);
    Frames(1);
    // The state colour goes to the button's own image.
    EXPECT_EQ(b->GetComponent<Image>()->tint(), b->colors.pressedColor);
    Input::SetKey(KeyCode::Mouse0, false);
    Frames(1);
    EXPECT_EQ(log, "B");
    EXPECT_EQ(b->GetComponent<Image>()->tint(), b->colors.highlightedColor);
}

TEST_F(UiPointer, AnotherFingerTapsWhileTheMouseHolds) {
    using Phase = Input::TouchPhase;
    // The first finger is the mouse: it holds A while a second finger taps B.
    Frames(1);
    Input::SetMousePosition({120, 120});
    Input::SetKey(KeyCode::Mouse0, true);
    Frames(1);
    Input::FeedTouch(7, Phase::Began, {230, 120});
    Frames(1);
    EXPECT_TRUE(a->isPointerDown());
    EXPECT_TRUE(b->isPointerDown());
    Input::FeedTouch(7, Phase::Ended, {230, 120});
    Frames(1);
    EXPECT_EQ(log, "B");
    EXPECT_TRUE(a->isPointerDown());
    EXPECT_FALSE(b->isPointerDown());
    // No tap: a finger that slides off before it lifts, and one on the widget the mouse holds.
    Input::FeedTouch(8, Phase::Began, {230, 120});
    Input::FeedTouch(8, Phase::Moved, {400, 400});
    Input::FeedTouch(8, Phase::Ended, {400, 400});
    Input::FeedTouch(9, Phase::Began, {120, 120});
    Input::FeedTouch(9, Phase::Ended, {120, 120});
    Frames(1);
    EXPECT_EQ(log, "B");
    EXPECT_TRUE(a->isPointerDown());
    Input::SetKey(KeyCode::Mouse0, false);
    Frames(1);
    EXPECT_EQ(log, "BA");
}

// A popup template whose button calls a behaviour of the same template.
class UiTemplateClick : public UiTest {};

TEST_F(UiTemplateClick, CopiedButtonCallsTheCopiedBehaviour) {
    Resources::Register("Popup", [] {
        GameObject* root = GameObject::Create("Popup");
        root->AddComponent<RectTransform>();
        auto* counter = root->AddComponent<ClickCounter>();
        Button* ok = Widget<Button>("Ok", root->transform(), {0, 0, 50, 20});
        ok->onClick.Subscribe(counter, &ClickCounter::Hit);
        return root;
    });
    GameObject* popupTemplate = Resources::Load("Popup");
    ASSERT_NE(popupTemplate, nullptr);
    GameObject* canvas = MakeCanvas();
    GameObject* copy = Instantiate(popupTemplate, canvas->transform());
    Button* copiedOk = copy->transform()->Find("Ok")->gameObject()->GetComponent<Button>();

    EXPECT_TRUE(ui::Click(copiedOk).ok);
    EXPECT_EQ(copy->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(popupTemplate->GetComponent<ClickCounter>()->clicks, 0);
    // The template itself never runs, so its button refuses.
    EXPECT_FALSE(ui::Click(popupTemplate->transform()->Find("Ok")->gameObject()->GetComponent<Button>()).ok);
}

} // namespace
} // namespace engine::test
