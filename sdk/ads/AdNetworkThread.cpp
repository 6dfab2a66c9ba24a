#include "sdk/ads/AdNetworkThread.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace sdk {

namespace {
// Far below a frame: a delay that lands on a frame boundary is due on that frame.
constexpr double kSlack = 1e-6;
} // namespace

AdNetworkThread::AdNetworkThread(std::string name) : name_(std::move(name)) {
    if (engine::Engine* e = engine::Engine::currentOrNull()) clock_ = e->time().unscaledTime;
    thread_ = std::thread([this] { Run(); });
    engine::MainThread::AddFeeder(this);
}

AdNetworkThread::~AdNetworkThread() {
    // Leaves the feeder list first, so the main thread stops driving an object being torn down.
    // Tasks not yet due are discarded unrun.
    engine::MainThread::RemoveFeeder(this);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdNetworkThread::Schedule(double delay, std::function<void()> task) {
    double base = 0.0;
    const bool fromNetwork = IsNetworkThread();
    engine::Engine* e = fromNetwork ? nullptr : engine::Engine::currentOrNull();
    std::lock_guard lock(mutex_);
    // The clock may lag behind the current frame: with the clock at 10.0, game time 10.02 and a
    // delay of 0.5, the task is due at 10.52.
    base = e ? std::max(clock_, e->time().unscaledTime) : clock_;
    tasks_.push_back({base + std::max(0.0, delay), nextOrder_++, std::move(task)});
}

void AdNetworkThread::CatchUp(double unscaledTime) {
    std::unique_lock lock(mutex_);
    clock_ = std::max(clock_, unscaledTime);
    // Idle, with nothing due by the new clock: waking the thread would only have it find nothing
    // to run, at two thread switches a frame for each network.
    const bool due =
        std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.due <= clock_ + kSlack; });
    if (!due && completed_ == requested_) return;
    const uint64_t ticket = ++requested_;
    wake_.notify_all();
    caughtUp_.wait(lock, [&] { return completed_ >= ticket || stop_; });
}

size_t AdNetworkThread::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void AdNetworkThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || requested_ > completed_; });
        if (stop_) break;
        // Everything due by the clock, earliest first; tasks may schedule more that are due too.
        for (;;) {
            auto next = tasks_.end();
            // The list is unsorted, so each round scans it for the smallest due time, with the
            // scheduling order breaking ties.
            for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
                if (it->due <= clock_ + kSlack && (next == tasks_.end() || it->due < next->due ||
                                                   (it->due == next->due && it->order < next->order)))
                    next = it;
            if (next == tasks_.end()) break;
            // Moved out and erased before unlocking, because the task may call Schedule, which
            // takes this mutex and can reallocate the list.
            std::function<void()> run = std::move(next->run);
            tasks_.erase(next);
            lock.unlock();
            try {
                run();
            } catch (const std::exception& ex) {
                engine::Debug::LogError("{}: a network task failed: {}", name_, ex.what());
            }
            lock.lock();
        }
        completed_ = requested_;
        caughtUp_.notify_all();
    }
    caughtUp_.notify_all();
}

} // namespace sdk
