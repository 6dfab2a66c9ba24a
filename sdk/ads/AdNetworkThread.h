// AdNetworkThread: the thread an ad network answers on. Work is scheduled on the network's clock,
// which is the game's unscaled time: the main thread brings the clock forward once a frame (as a
// MainThread feeder) and waits while the thread runs everything that has come due, so a load of
// half a second completes on the same frame in every run.
#pragma once

#include "engine/runtime/MainThread.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk {

class AdNetworkThread final : public engine::MainThread::Feeder {
public:
    explicit AdNetworkThread(std::string name);
    ~AdNetworkThread() override;
    AdNetworkThread(const AdNetworkThread&) = delete;
    AdNetworkThread& operator=(const AdNetworkThread&) = delete;

    // Any thread: runs `task` on the network thread once `delay` seconds of the network's clock
    // have passed (from the game's unscaled time on the main thread, from the clock on the
    // network thread). Tasks due together run in the order scheduled.
    void Schedule(double delay, std::function<void()> task);
    void CatchUp(double unscaledTime) override;

    bool IsNetworkThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    std::thread::id id() const { return thread_.get_id(); }
    const std::string& name() const { return name_; }
    size_t pendingCount() const;

private:
    struct Task {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    void Run();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, caughtUp_;
    std::vector<Task> tasks_;
    uint64_t nextOrder_ = 0;
    double clock_ = 0.0;
    uint64_t requested_ = 0, completed_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace sdk
