// The main menu's hint follows the device in the player's hands: keys and gamepad, or touch.
#include "tests/engine/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "ui/DeviceHint.h"

namespace engine::test {
namespace {

class DeviceHintTest : public UiTest {};

TEST_F(DeviceHintTest, TheHintSaysWhatTheDeviceInHandDoes) {
    GameObject* canvas = MakeCanvas();
    Text* text = Widget<Text>("Hint", canvas->transform(), {0, 0, 400, 24});
    text->SetText("Arrows to move");
    text->gameObject()->AddComponent<DeviceHint>()->touchText = "Tap a button";
    Frames(1);
    EXPECT_EQ(text->text, "Arrows to move");
    Input::NoteDevice(InputDevice::Touch);
    Frames(1);
    EXPECT_EQ(text->text, "Tap a button");
    Input::NoteDevice(InputDevice::Gamepad);
    Frames(1);
    EXPECT_EQ(text->text, "Arrows to move");
}

} // namespace
} // namespace engine::test
