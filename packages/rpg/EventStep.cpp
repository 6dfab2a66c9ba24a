/*
 * Links a step to its event: BeginStep starts the work, GoOn reports its end.
 */
#include "packages/rpg/EventStep.h"

#include "packages/rpg/StepListener.h"

namespace rpg {

void EventStep::RegisterMethods(engine::MethodTable& table) {
    table.Add("GoOn", &EventStep::GoOn);
}

void EventStep::BeginStep(engine::Object* event) {
    event_ = event;
    // Set before Begin, which may call GoOn at once.
    running_ = true;
    Begin();
}

void EventStep::GoOn() {
    if (!running_) return;
    // Cleared first, since StepDone may begin this same step again.
    running_ = false;
    if (auto* e = dynamic_cast<StepListener*>(event_.get())) e->StepDone(this);
}

} // namespace rpg

namespace rpg {

engine::Object* EventStep::event() const {
    return event_.get();
}

} // namespace rpg
