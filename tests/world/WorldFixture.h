// An empty scene with the game's content registered, two more empty scenes to travel between, the
// global condition flags cleared, and key presses that last one frame.
#pragma once

#include "combat/GlobalConditionC.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "packages/rpg/EventActivator.h"
#include "tests/GameFixture.h"

#include <functional>
#include <string>

class WorldFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GlobalConditionC::freezeAll = GlobalConditionC::freezePlayer = false;
        for (const char* name : {"Empty", "Far"})
            engine->RegisterScene(
                {name, -1, nullptr, [this, n = std::string(name)](engine::Scene&, std::any&) {
                     if (onBuild) onBuild(n);
                 }});
        engine->LoadSceneNow("Empty");
        engine::Input::ResetAll();
        engine::Debug::Mark();
    }
    void TearDown() override {
        GameFixture::TearDown();
        GlobalConditionC::freezeAll = GlobalConditionC::freezePlayer = false;
        engine::Input::ResetAll();
    }
    // Holds `key` down for one frame, then releases it for one.
    void Press(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        Frames(1);
        engine::Input::SetKey(key, false);
        Frames(1);
    }
    // True if a line at `level` ("info", "warning", "error") containing `text` was logged in this test.
    static bool Logged(const std::string& level, const std::string& text) {
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.rfind("[" + level + "]", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    }
    static size_t LoggedCount(const std::string& level) {
        size_t n = 0;
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.rfind("[" + level + "]", 0) == 0) ++n;
        return n;
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }
    // Called with the scene's name while one of the empty scenes is built.
    std::function<void(const std::string&)> onBuild;
};
