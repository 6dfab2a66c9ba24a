// EventStep: one step of a scripted event (a dialogue, a walk, a reward). The event's activator
// begins the step; the step, or whatever it started, tells the event to go on when it is done.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace rpg {

class EventStep : public engine::Behaviour {
    KES_COMPONENT_NOCLONE(EventStep, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // Starts the step as part of `event` (an object that is a StepListener).
    void BeginStep(engine::Object* event);
    // Tells the event to go on to its next step; only the first call of a run counts.
    void GoOn();
    bool isRunning() const { return running_; }
    engine::Object* event() const;

protected:
    // What the step does when its turn comes; it calls GoOn() now or later.
    virtual void Begin() = 0;

private:
    engine::Ref<engine::Object> event_;
    bool running_ = false;
};

} // namespace rpg
