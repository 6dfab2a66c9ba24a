// The `ui` section of the script driver's dump, and the layout check behind it: every visible
// widget with its path, screen rectangle, whether it takes input, its text and whether that fits,
// the ads over the screen, and the layout faults (an interactive widget outside the window, on
// another one or under an ad; a text cut by its box).
#pragma once

#include "engine/render/UiAudit.h"

#include <nlohmann/json.hpp>

#include <vector>

// The shown banners: where each strip is, or would be once its ad has loaded.
std::vector<engine::UiAudit::Cover> AdCovers();
// The layout faults of the screen as it is now.
std::vector<engine::UiAudit::Problem> UiLayoutProblems();
nlohmann::json UiSection();

// Adds the "ui" section to every dump.
void RegisterUiDump();
