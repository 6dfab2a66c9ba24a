// The names of the four skills bought in the menu, one list for every place that shows them: the
// skill panel, the mission's skill buttons and the free-roam skill bar.
#pragma once

#include <string>

namespace content {

inline const std::string kSkillNames[] = {"Rending Claws", "Lightning Pounce", "Fire Fury", "Iron Hide"};

} // namespace content
