// Keyboard and gamepad navigation: the neighbour found in each direction, explicit neighbours,
// and moving the EventSystem's selection and submitting it.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Slider.h"

namespace engine::test {
namespace {

class UiNavigation : public UiTest {
protected:
    // Buttons 100×100 around a centre one at (600, 300):
    //            up
    //                 diag
    //   left    centre       near      far
    //           down
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        auto at = [&](const char* name, float dx, float dy) {
            Button* b = Widget<Button>(name, canvas->transform(), {600 + dx, 300 + dy, 100, 100});
            b->onClick.Subscribe(name, [this, name] { clicked += name; });
            return b;
        };
        centre = at("centre", 0, 0);
        near = at("near", 200, 0);
        far = at("far", 400, 0);
        diag = at("diag", 150, 150);
        up = at("up", 0, 200);
        left = at("left", -300, 0);
        down = at("down", 0, -150);
    }
    GameObject* canvas = nullptr;
    Button *centre, *near, *far, *diag, *up, *left, *down;
    std::string clicked;
};

TEST_F(UiNavigation, FindsTheNearestWidgetInLineWithTheMove) {
    EXPECT_EQ(centre->FindSelectable(MoveDirection::Right), near);
    EXPECT_EQ(centre->FindSelectable(MoveDirection::Up), up);
    EXPECT_EQ(centre->FindSelectable(MoveDirection::Left), left);
    EXPECT_EQ(centre->FindSelectable(MoveDirection::Down), down);
    EXPECT_EQ(near->FindSelectable(MoveDirection::Right), far);
    EXPECT_EQ(far->FindSelectable(MoveDirection::Right), nullptr);

    // Widgets that cannot be used are passed over; an explicit neighbour wins while usable.
    near->interactable = false;
    EXPECT_EQ(centre->FindSelectable(MoveDirection::Right), diag);
    near->interactable = true;
    centre->selectOnRight = far;
    EXPECT_EQ(centre->FindSelectable(MoveDirection::Right), far);
    far->gameObject()->SetActive(false);
    EXPECT_EQ(centre->FindSelectable(MoveDirection::Right), near);
}

TEST_F(UiNavigation, NavigateMovesTheSelectionAndSubmitClicksIt) {
    EventSystem* es = MakeEventSystem();
    EXPECT_FALSE(ui::Submit().ok); // nothing selected yet

    // From nothing, navigation starts at the topmost, leftmost widget.
    EXPECT_TRUE(ui::Navigate(MoveDirection::Down));
    EXPECT_EQ(es->currentSelectedGameObject(), up->gameObject());
    EXPECT_TRUE(ui::Navigate(MoveDirection::Down));
    EXPECT_TRUE(ui::Navigate(MoveDirection::Right));
    EXPECT_EQ(es->currentSelectedGameObject(), near->gameObject());
    EXPECT_EQ(near->state(), Selectable::SelectionState::Highlighted);

    es->SetSelectedGameObject(near->gameObject());
    EXPECT_TRUE(ui::Submit().ok);
    EXPECT_EQ(clicked, "near");
    near->interactable = false;
    EXPECT_FALSE(ui::Submit().ok);
    EXPECT_EQ(clicked, "near");
}

TEST_F(UiNavigation, KeysDriveNavigationAndSubmitOnlyAfterNavigating) {
    EventSystem* es = MakeEventSystem();
    es->SetSelectedGameObject(centre->gameObject()); // as a mouse click would
    auto press = [&](KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    };
    press(KeyCode::Return);
    EXPECT_EQ(clicked, ""); // Submit does not repeat a pointer selection
    press(KeyCode::RightArrow);
    press(KeyCode::Return);
    EXPECT_EQ(clicked, "near");
}

TEST_F(UiNavigation, SliderStepsAlongItsAxisAndLeavesAcross) {
    EventSystem* es = MakeEventSystem();
    Slider* slider = Widget<Slider>("slider", canvas->transform(), {600, 450, 300, 20});
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    es->SetSelectedByNavigation(slider->gameObject());
    EXPECT_TRUE(ui::Navigate(MoveDirection::Right));
    EXPECT_TRUE(ui::Navigate(MoveDirection::Right));
    EXPECT_TRUE(ui::Navigate(MoveDirection::Left));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(ui::Navigate(MoveDirection::Down));
    EXPECT_NE(es->currentSelectedGameObject(), slider->gameObject());
}

} // namespace
} // namespace engine::test
