// A fresh engine per test with a silent console, a call log that test behaviours write to, and
// helpers that step frames by exact amounts and read back what was logged.
#pragma once

#include "app/Subsystems.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// Calls recorded by test behaviours, in order, e.g. "A.Awake".
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}
inline void Record(const std::string& entry) {
    CallLog().push_back(entry);
}
inline size_t CountOf(const std::string& entry) {
    return size_t(std::count(CallLog().begin(), CallLog().end(), entry));
}
// Position of the first occurrence of `entry` in the log, or -1.
inline long IndexOf(const std::string& entry) {
    auto it = std::find(CallLog().begin(), CallLog().end(), entry);
    return it == CallLog().end() ? -1 : long(it - CallLog().begin());
}

// Records its lifecycle calls as "<object name>.<call>"; per-frame calls are only counted.
class Recorder : public Behaviour {
    KES_COMPONENT(Recorder, Behaviour)
public:
    int starts = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0;
    bool logUpdates = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        ++starts;
        Note("Start");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    void Note(const std::string& call) { Record(gameObject()->name + "." + call); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleLevel(spdlog::level::off);
        Debug::Mark();
        CallLog().clear();
        engine_ = std::make_unique<Engine>();
        InstallSubsystems(*engine_);
    }
    void TearDown() override {
        engine_.reset();
        CallLog().clear();
    }

    Engine& engine() { return *engine_; }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine_->Tick(dt);
    }
    void RegisterScene(const std::string& name, int buildIndex, std::function<void()> build) {
        SceneDefinition d;
        d.name = name;
        d.buildIndex = buildIndex;
        d.build = [build = std::move(build)](Scene&, std::any&) { build(); };
        engine_->RegisterScene(std::move(d));
    }
    // True if a line at `level` ("info", "warning", "error") containing `text` was logged in this test.
    static bool Logged(const std::string& level, const std::string& text) {
        for (const std::string& line : Debug::LinesSinceMark())
            if (line.rfind("[" + level + "]", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    }
    static size_t LoggedCount(const std::string& level) {
        size_t n = 0;
        for (const std::string& line : Debug::LinesSinceMark())
            if (line.rfind("[" + level + "]", 0) == 0) ++n;
        return n;
    }

    std::unique_ptr<Engine> engine_;
};

} // namespace engine::test
