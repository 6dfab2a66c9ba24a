// AsyncOperation: progress of a scene load whose expensive part runs on a worker thread.
#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace engine {

// Handed to a scene's preparation step, which reports how far it has got (0 to 1).
class LoadProgress {
public:
    void Report(float fraction);
    float fraction() const { return fraction_.load(); }
    bool cancelled() const { return cancelled_.load(); }

private:
    friend class AsyncOperation;
    friend class Engine;
    std::atomic<float> fraction_{0.0f};
    std::atomic<bool> cancelled_{false};
};

class AsyncOperation {
public:
    AsyncOperation(std::string sceneName, int buildIndex)
        : sceneName_(std::move(sceneName)), buildIndex_(buildIndex) {}
    ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // 0 to 0.9 while the scene is prepared; 0.9 while activation is held back; 1 once shown.
    float progress() const;
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class Engine;
    std::string sceneName_;
    int buildIndex_;
    bool allowActivation_ = true;
    bool done_ = false;
    std::function<void()> work_; // preparation not yet started (deterministic loads)
    std::thread worker_;
    std::atomic<bool> prepared_{false};
    LoadProgress progress_;
    std::any prepared_data_;
    std::string error_;
};

} // namespace engine
