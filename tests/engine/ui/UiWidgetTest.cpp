// Widgets with values: slider clamping, rounding and change notification, dragging, toggles and
// input fields.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

// Every test starts with one 200 by 20 slider at (100, 100) and a subscriber that appends each
// notified value to events, so a test can check both which changes were announced and in what
// order.
class UiSlider : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        slider = Widget<Slider>("Volume", canvas->transform(), {100, 100, 200, 20});
        slider->onValueChanged.Subscribe("log", [this](float v) { events.push_back(v); });
    }
    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> events;
};

TEST_F(UiSlider, SetValueClampsAndRounds) {
    // Ties between whole numbers go to the even neighbour: 2.5 gives 2 while 3.5 gives 4. A set
    // value outside the range ends at the nearer limit, so 11.6 in 0..10 gives 10 even with whole
    // numbers on.
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3.0f, 1.0f},    {0, 1, false, -2.0f, 0.0f},
        {0, 10, true, 2.5f, 2.0f},   {0, 10, true, 3.5f, 4.0f},    {0, 10, true, 7.2f, 7.0f},
        {0, 10, true, 11.6f, 10.0f}, {-5, 5, false, -7.0f, -5.0f}, {0, 100, false, 42.5f, 42.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // Each case starts from its own minimum, so the value left by the case before cannot pass
        // for the result.
        slider->SetValueWithoutNotify(c.min);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
    }
}

TEST_F(UiSlider, NotifiesOnlyWhenTheValueChanges) {
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(4.2f);  // 4
    slider->SetValue(3.9f);  // still 4
    slider->SetValue(20.0f); // 10
    slider->SetValue(12.0f); // still 10
    slider->SetValueWithoutNotify(1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The comparison is with the stored value, not with the last one announced: the last event
    // carried 10, but the silent set already made the value 1, so this adds no event.
    slider->SetValue(1.0f);
    EXPECT_EQ(events, (std::vector<float>{4.0f, 10.0f}));
}

TEST_F(UiSlider, DraggingSetsTheValueAndMovesFillAndHandle) {
    EventSystem* es = MakeEventSystem();
    slider->maxValue = 100;
    // Fill and handle sit in an area inset by 10 units each side, as built sliders are.
    GameObject* area = GameObject::Create("Fill Area", slider->transform());
    // Stretched over the slider and 20 units narrower, the area runs from x = 110 to x = 290,
    // which is 180 units. Pointer positions are measured against this area, not against the
    // slider's own 200 units.
    area->AddComponent<RectTransform>()->SetRect({0, 0}, {1, 1}, {0, 0}, {-20, 0});
    slider->fillRect = GameObject::Create("Fill", area->transform())->AddComponent<RectTransform>();
    slider->handleRect = GameObject::Create("Handle", area->transform())->AddComponent<RectTransform>();

    es->PointerDown({155, 110}); // 45 of 180 units into the area
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    es->PointerMove({400, 110}); // dragged past the end
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    // Only x counts: 200 - 110 = 90 of 180 units gives 50. The press keeps hold of the slider, so
    // y = 300 does not end the drag.
    es->PointerMove({200, 300}); // still dragging, far off the slider
    es->PointerUp({200, 300});
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
    // The fill stretches from the start of the area to the value, so its far anchor sits at 50 /
    // 100 = 0.5; the handle is anchored at the same fraction.
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(slider->handleRect->anchorMin, glm::vec2(0.5f, 0.0f));
    es->PointerMove({110, 110}); // released: no more dragging
    EXPECT_EQ(events, (std::vector<float>{25.0f, 100.0f, 50.0f}));

    // Right to left measures from the other end.
    slider->direction = Slider::Direction::RightToLeft;
    // A value of 25 now fills the right-hand quarter, so the fill begins at 1 - 0.25 = 0.75. The
    // event list was compared before this, because this set is one more change.
    slider->SetValue(25.0f);
    EXPECT_EQ(slider->fillRect->anchorMin, glm::vec2(0.75f, 0.0f));
}

class UiToggleAndField : public UiTest {};

TEST_F(UiToggleAndField, ToggleFlipsOnClickAndNotifies) {
    EventSystem* es = MakeEventSystem();
    GameObject* canvas = MakeCanvas();
    Toggle* toggle = Widget<Toggle>("Music", canvas->transform(), {0, 0, 40, 40});
    Image* check = Widget<Image>("Check", toggle->transform(), {5, 5, 30, 30});
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe("log", [&](bool on) { seen.push_back(on); });
    // A toggle starts on, and after one frame its graphic shows that state.
    Frames(1);
    EXPECT_TRUE(check->enabled());

    es->PointerDown({20, 20}); // lands on the check mark, a child of the toggle
    es->PointerUp({20, 20});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    // The toggle is already off after the click, so this set is silent, and the next one changes
    // the state without notifying. Only the click's false is left in the list.
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(UiToggleAndField, InputFieldEditsWhileFocusedAndEndsWhenLeft) {
    EventSystem* es = MakeEventSystem();
    GameObject* canvas = MakeCanvas();
    InputField* field = Widget<InputField>("Name", canvas->transform(), {0, 0, 200, 40});
    Text* shown = GameObject::Create("Text", field->transform())->AddComponent<Text>();
    Text* hint = GameObject::Create("Placeholder", field->transform())->AddComponent<Text>();
    field->textComponent = shown;
    field->placeholder = hint;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.Subscribe("log", [&](std::string s) { ended.push_back(s); });
    Widget<Button>("Other", canvas->transform(), {300, 0, 50, 40});
    Frames(1);
    EXPECT_TRUE(hint->enabled());

    es->PointerDown({10, 10});
    es->PointerUp({10, 10});
    ASSERT_EQ(es->focusedInputField(), field);
    // The line break is dropped, leaving three characters, so only the k of the next text fits
    // under the limit of 4. The result is five bytes long in UTF-8, because Ž takes two.
    field->AppendText("Ž\nan");
    field->AppendText("ka!"); // the limit counts characters, not bytes
    EXPECT_EQ(field->text(), "Žank");
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "Ža");
    EXPECT_EQ(shown->text, "Ža");
    EXPECT_FALSE(hint->enabled());

    // The press alone moves the focus and raises onEndEdit with the final text; no release is
    // needed.
    es->PointerDown({310, 10}); // pressing another widget ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ža"}));
}

} // namespace
} // namespace engine::test
