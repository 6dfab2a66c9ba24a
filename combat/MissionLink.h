// MissionLink: what the fighting pieces of a mission report to the run they are in, and the little
// they read from it. The mission controller implements it and registers itself while it is the live
// one; combat knows no mission, only this.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class PlayerData;

class MissionLink {
public:
    virtual ~MissionLink() = default;

    // The run in progress, or null.
    static MissionLink* Current() { return dynamic_cast<MissionLink*>(current_.get()); }

    // A kill report: the counting, the run's mode, a survival kill's pay, whether the target is
    // reached, and the success it leads to.
    virtual void CountKill() = 0;
    virtual bool IsSurvival() const = 0;
    virtual void Totalkills() = 0;
    virtual bool TargetReached() const = 0;
    virtual void MissionSuccess() = 0;
    // The player's side: the record its health starts from, its health and damage flash for the
    // HUD, its death, and the fire attack's state and sounds.
    virtual PlayerData* RunPlayerRecord() const = 0;
    virtual void ReportHealth(int current, int total) = 0;
    virtual void ReportDamageFlash(bool shown) = 0;
    virtual void MissionFailed() = 0;
    virtual void SetFire(bool active) = 0;
    virtual engine::AudioSource* FireSound() const = 0;
    virtual engine::AudioSource* BlastSound() const = 0;

protected:
    // The implementing object registers itself; the link reads as null once that object is gone.
    static void Register(engine::Object* run) { current_ = run; }

private:
    static inline engine::Ref<engine::Object> current_;
};
