// AtkType: which defence a hit meets: physical hits the defence, magic the magic defence.
#pragma once

namespace rpg {

enum class AtkType { Physic = 0, Magic = 1 };

// The ailments an attack may inflict, by their stat ids.
enum class Ailment { None = -1, Poison = 0, Silence = 1, Stun = 2, Web = 3 };

} // namespace rpg
