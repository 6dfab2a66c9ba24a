// StepListener: what a step of a scripted event tells the event it is part of: that it is done.
// EventActivator implements it; a step knows no activator, only this.
#pragma once

namespace rpg {

class EventStep;

class StepListener {
public:
    virtual ~StepListener() = default;

    // Called by the running step when it goes on.
    virtual void StepDone(EventStep* step) = 0;
};

} // namespace rpg
