// MoveDirection: a keyboard or gamepad move between widgets.
#pragma once

namespace engine {

enum class MoveDirection { Left, Up, Right, Down };

} // namespace engine
