// EventActivator: the scripted event of an object (an NPC, a sign, a chest): its steps run one after
// another when something triggers it (the player's check key). While it runs the game and the
// camera are held (freezeAll, freezeCam), so the player does not walk off in the middle of a dialogue.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/rpg/StepListener.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rpg {

class EventStep;

class EventActivator final : public engine::Behaviour, public StepListener {
    KES_COMPONENT(EventActivator, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The steps, in order.
    std::vector<engine::Ref<EventStep>> steps;
    // Hold the game while the event runs.
    bool holdGame = true;
    // The event can be triggered again once it has finished.
    bool repeatable = true;
    // Sent to this object when the last step has gone on (none when empty).
    std::string sendMsgWhenDone;

    // Starts the event from its first step; ignored while it runs, or once done if not repeatable.
    void Activate();
    // Called by the running step when it goes on.
    void StepDone(EventStep* step) override;

    bool isRunning() const { return running_; }
    int currentStep() const { return running_ ? current_ : -1; }
    int timesFinished() const { return finished_; }
    static int heldEvents() { return held_; }

    void OnDisable() override;

private:
    void BeginCurrent();
    void End();
    void Hold(bool on);

    bool running_ = false;
    bool holding_ = false;
    int current_ = 0;
    int finished_ = 0;
    int64_t endFrame_ = -1;
    static inline int held_ = 0;
};

} // namespace rpg
