// FrameProfile: where each frame's time went on the game's thread: the frame loop's phases, and
// the slowest single call of the frame (a behaviour's Update, a routine, an invoke, ...) with its
// type. Off by default, when the frame loop only tests a flag; `--stats` in a window turns it on,
// and at quit the slowest frames are printed with what ran in them, to find what runs now and
// then and makes a frame stand out.
#pragma once

#include "engine/runtime/FrameSummary.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameProfile {
public:
    enum Phase {
        kBegin,      // time, the subsystems' FrameBegin (input, navigation agents)
        kStarts,     // Start calls and work handed over from other threads
        kFixed,      // fixed steps: FixedUpdate and physics
        kUpdate,     //
        kRoutines,   // routines, invokes, timed destruction
        kLateUpdate, //
        kGui,        // OnGUI
        kRender,     // the subsystems' Render (drawing, the ad networks' frame)
        kEndOfFrame, // end-of-frame routines, the subsystems' FrameEnd (present)
        kDestroy,    // deferred destruction
        kLoad,       // a requested scene load
        kPhaseCount
    };
    static const char* PhaseName(Phase phase);

    struct Frame {
        int64_t number = 0;
        float seconds = 0.0f; // the frame loop's own time (Tick)
        // The CPU time the whole process (the rasterizer's threads too) used in it: on a machine
        // shared with other work, a measure of the frame's own cost that waits do not inflate.
        float cpu = 0.0f;
        float phase[kPhaseCount] = {};
        // The slowest single call: its type and what it was ("Update", "routine", a method).
        float slowestCall = 0.0f;
        const char* slowestType = "";
        std::string slowestWhat;
    };

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Drops the frames kept so far (with `stats-reset`).
    void Reset() { frames_.clear(); }

    using Clock = std::chrono::steady_clock;
    void BeginFrame(int64_t number);
    // Charges the time since the last mark to `phase`.
    void Mark(Phase phase);
    void EndFrame();
    // One call of the frame loop took `seconds`: kept when it is the frame's slowest so far.
    void Call(const char* type, const char* what, double seconds);
    void Call(const char* type, const std::string& what, double seconds);

    size_t count() const { return frames_.size(); }
    // The `n` frames that took longest, slowest first.
    std::vector<Frame> Slowest(size_t n) const;
    // The frames' CPU time: median, slowest 1 % and worst (nearest rank), in seconds.
    using CpuSummary = FrameSummary;
    CpuSummary SummarizeCpu() const;
    // "frame 812: 23.1 ms (cpu 30.2): render 12.0, end/present 4.1, ...; slowest call QuorlSystem
    // routine 10.8 ms"
    static std::string Describe(const Frame& frame);

private:
    bool enabled_ = false;
    Frame current_;
    Clock::time_point frameStart_, lastMark_;
    double cpuStart_ = 0.0;
    std::vector<Frame> frames_;
};

// Times one call for the profile when it is on.
class ProfiledCall {
public:
    ProfiledCall(FrameProfile& profile, const char* type, const char* what)
        : profile_(profile.enabled() ? &profile : nullptr), type_(type), what_(what) {
        if (profile_) start_ = FrameProfile::Clock::now();
    }
    ~ProfiledCall() {
        if (profile_)
            profile_->Call(type_, what_,
                           std::chrono::duration<double>(FrameProfile::Clock::now() - start_).count());
    }
    ProfiledCall(const ProfiledCall&) = delete;
    ProfiledCall& operator=(const ProfiledCall&) = delete;

private:
    FrameProfile* profile_;
    const char* type_;
    const char* what_;
    FrameProfile::Clock::time_point start_{};
};

} // namespace engine
