/*
 * Hands control from an event to one step and back: BeginStep arms the step, GoOn disarms it and
 * reports to StepDone.
 */
#include "packages/rpg/EventStep.h"

#include "packages/rpg/EventActivator.h"

namespace rpg {

void EventStep::RegisterMethods(engine::MethodTable& table) {
    table.Add("GoOn", &EventStep::GoOn);
}

void EventStep::BeginStep(EventActivator* event) {
    event_ = event;
    // Set before Begin, since a step may call GoOn from inside it and would otherwise be ignored.
    running_ = true;
    Begin();
}

void EventStep::GoOn() {
    if (!running_) return;
    running_ = false;
    if (EventActivator* e = event_.get()) e->StepDone(this);
}

} // namespace rpg

namespace rpg {

EventActivator* EventStep::event() const {
    return event_.get();
}

} // namespace rpg
