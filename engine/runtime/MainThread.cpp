/*
 * Queues work from any thread and runs it on the thread that calls RunPending. One mutex guards
 * the shared state, but it is released before feeders or work are called, so both can post without
 * deadlock. RunPending first lets the feeders catch up and then takes the queue, so what they post
 * in time runs in the same call.
 */
#include "engine/runtime/MainThread.h"

#include "engine/platform/Debug.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    std::vector<MainThread::Feeder*> feeders;
    std::thread::id main = std::this_thread::get_id();
};

// Built on first use, so posting works during static initialisation too; until BindToCurrentThread
// is called, the first caller's thread counts as main.
State& state() {
    static State s;
    return s;
}

} // namespace

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(work));
}

void MainThread::AddFeeder(Feeder* feeder) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (std::find(s.feeders.begin(), s.feeders.end(), feeder) == s.feeders.end()) s.feeders.push_back(feeder);
}

void MainThread::RemoveFeeder(Feeder* feeder) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.feeders.erase(std::remove(s.feeders.begin(), s.feeders.end(), feeder), s.feeders.end());
}

void MainThread::RunPending(double unscaledTime) {
    State& s = state();
    std::vector<Feeder*> feeders;
    {
        std::lock_guard lock(s.mutex);
        // A copy, because CatchUp waits for threads that may need the mutex to post.
        feeders = s.feeders;
    }
    for (Feeder* f : feeders)
        f->CatchUp(unscaledTime);
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(s.mutex);
        // Work posted by the batch lands in the emptied queue, so this loop ends.
        batch.swap(s.queue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& ex) {
            Debug::LogError("Work handed to the main thread failed: {}", ex.what());
        }
    }
}

void MainThread::Clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.queue.clear();
}

size_t MainThread::pendingCount() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void MainThread::BindToCurrentThread() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.main = std::this_thread::get_id();
}

bool MainThread::IsCurrent() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.main == std::this_thread::get_id();
}

} // namespace engine
