/*
 * Starts a fresh immediate-mode draw list in each GUI phase.
 */
#include "engine/ui/GuiSystem.h"

#include "engine/ui/GUI.h"

namespace engine {

void GuiSystem::GuiBegin() {
    GUI::BeginFrame();
}

} // namespace engine
