/*
 * Builds one timing record per frame and keeps the finished ones for reports. BeginFrame starts a
 * fresh record and both clocks, Mark and Call fill it in, and EndFrame stores it, so they must run
 * in that order. What is charged after EndFrame is lost, because the next BeginFrame clears the
 * record. Slowest and SummarizeCpu read the stored frames without changing them, and Describe
 * turns one into a line of text.
 */
#include "engine/runtime/FrameProfile.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

namespace engine {

namespace {
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
} // namespace

const char* FrameProfile::PhaseName(Phase phase) {
    static const char* const names[kPhaseCount] = {"begin",       "starts",  "fixed", "update",
                                                   "routines",    "late",    "gui",   "render",
                                                   "end/present", "destroy", "load"};
    return phase >= 0 && phase < kPhaseCount ? names[phase] : "?";
}

void FrameProfile::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) frames_.clear();
}

void FrameProfile::BeginFrame(int64_t number) {
    current_ = Frame{};
    current_.number = number;
    frameStart_ = lastMark_ = Clock::now();
    cpuStart_ = ProcessCpuSeconds();
}

void FrameProfile::Mark(Phase phase) {
    const Clock::time_point now = Clock::now();
    // Added, not assigned: a phase marked twice in a frame, for 2 ms and then 3 ms, holds 5 ms.
    // Moving the mark afterwards keeps the intervals from overlapping.
    current_.phase[phase] += std::chrono::duration<float>(now - lastMark_).count();
    lastMark_ = now;
}

void FrameProfile::EndFrame() {
    current_.seconds = std::chrono::duration<float>(Clock::now() - frameStart_).count();
    current_.cpu = float(ProcessCpuSeconds() - cpuStart_);
    frames_.push_back(std::move(current_));
    // The move leaves the old record's string unspecified, so a fresh one takes its place.
    current_ = Frame{};
}

void FrameProfile::Call(const char* type, const char* what, double seconds) {
    // A tie keeps the earlier call. The record starts at zero, so a call measured as zero is not
    // kept.
    if (float(seconds) <= current_.slowestCall) return;
    current_.slowestCall = float(seconds);
    // Only the pointer is stored, so the type name must outlive the kept frames; `what` is copied
    // into a string.
    current_.slowestType = type;
    current_.slowestWhat = what;
}

void FrameProfile::Call(const char* type, const std::string& what, double seconds) {
    Call(type, what.c_str(), seconds);
}

std::vector<FrameProfile::Frame> FrameProfile::Slowest(size_t n) const {
    // Pointers are sorted so that only the chosen frames, with their strings, are copied.
    std::vector<const Frame*> order;
    order.reserve(frames_.size());
    for (const Frame& f : frames_)
        order.push_back(&f);
    n = std::min(n, order.size());
    std::partial_sort(order.begin(), order.begin() + long(n), order.end(),
                      [](const Frame* a, const Frame* b) { return a->seconds > b->seconds; });
    std::vector<Frame> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(*order[i]);
    return out;
}

FrameProfile::CpuSummary FrameProfile::SummarizeCpu() const {
    std::vector<float> cpu;
    cpu.reserve(frames_.size());
    for (const Frame& f : frames_)
        cpu.push_back(f.cpu);
    return FrameSummary::Of(std::move(cpu));
}

std::string FrameProfile::Describe(const Frame& f) {
    const float ms = 1000.0f;
    std::string out = fmt::format("frame {}: {:.1f} ms (cpu {:.1f}):", f.number, f.seconds * ms, f.cpu * ms);
    // The phases, largest first, down to the last that took a tenth of a millisecond.
    int order[kPhaseCount];
    for (int i = 0; i < kPhaseCount; ++i)
        order[i] = i;
    // Stable, so phases with equal times stay in enum order.
    std::stable_sort(order, order + kPhaseCount, [&](int a, int b) { return f.phase[a] > f.phase[b]; });
    const char* sep = " ";
    for (int i : order) {
        if (f.phase[i] * ms < 0.1f) break;
        out += fmt::format("{}{} {:.1f}", sep, PhaseName(Phase(i)), f.phase[i] * ms);
        sep = ", ";
    }
    if (f.slowestCall > 0.0f)
        out +=
            fmt::format("; slowest call {} {} {:.1f} ms", f.slowestType, f.slowestWhat, f.slowestCall * ms);
    return out;
}

} // namespace engine
