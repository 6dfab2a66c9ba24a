#include "packages/rpg/EventActivator.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "packages/rpg/EventStep.h"
#include "packages/rpg/GameConditions.h"

namespace rpg {

void EventActivator::RegisterMethods(engine::MethodTable& table) {
    table.Add("Activate", &EventActivator::Activate);
}

void EventActivator::Activate() {
    if (running_ || !isActiveAndEnabled()) return;
    if (!repeatable && finished_ > 0) return;
    // The key press that closed the event must not open it again in the same frame.
    if (finished_ > 0 && engine::Time::frameCount() == endFrame_) return;
    running_ = true;
    current_ = 0;
    Hold(holdGame);
    BeginCurrent();
}

void EventActivator::StepDone(EventStep* step) {
    if (!running_ || current_ >= int(steps.size()) || steps[size_t(current_)].get() != step) return;
    ++current_;
    BeginCurrent();
}

void EventActivator::BeginCurrent() {
    // Missing steps are passed over. A step that goes on at once comes back through StepDone,
    // which begins the next one.
    while (current_ < int(steps.size()) && !steps[size_t(current_)]) {
        engine::Debug::LogWarning("EventActivator {}: step {} is missing", gameObject()->name, current_);
        ++current_;
    }
    if (current_ < int(steps.size()))
        steps[size_t(current_)]->BeginStep(this);
    else
        End();
}

void EventActivator::End() {
    running_ = false;
    ++finished_;
    endFrame_ = engine::Time::frameCount();
    Hold(false);
    if (!sendMsgWhenDone.empty()) gameObject()->SendMessage(sendMsgWhenDone);
}

void EventActivator::Hold(bool on) {
    if (on == holding_) return;
    holding_ = on;
    held_ += on ? 1 : -1;
    if (on ? held_ == 1 : held_ == 0) GameConditions::freezeAll = GameConditions::freezeCam = on;
}

void EventActivator::OnDisable() {
    // An event whose object goes away must not leave the game held.
    if (running_) {
        running_ = false;
        Hold(false);
    }
}

} // namespace rpg
