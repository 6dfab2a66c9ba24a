// An empty scene for the combat components on a manual 60 Hz clock, with characters made on the
// spot, a chosen next draw of the random generator, and the logged warnings since the start.
#pragma once

#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Engine.h"
#include "tests/GameFixture.h"

#include <string>

class CombatFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->RegisterScene({"Empty", -1, nullptr, [](engine::Scene&, std::any&) {}});
        engine->LoadSceneNow("Empty");
        GlobalConditionC::freezeAll = false;
        GlobalConditionC::freezePlayer = false;
        GlobalConditionC::mainPlayer = nullptr;
        engine::Debug::Mark();
    }
    StatusC* Character(const std::string& name = "Character", const std::string& tag = "Untagged") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<StatusC>();
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }
    // Seeds the generator so that its next Range(0, 100) is `draw`.
    static void NextDrawIs(int draw) {
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, 100) == draw) {
                engine::Random::InitState(seed);
                return;
            }
        }
    }
    static bool Logged(const std::string& level, const std::string& text) {
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.find(level) != std::string::npos && line.find(text) != std::string::npos) return true;
        return false;
    }
};
