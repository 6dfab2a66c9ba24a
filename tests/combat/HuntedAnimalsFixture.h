// An empty scene for the small combat components, with a message receiver that counts the "Ping"
// messages it gets, and a check for warnings logged since the test began.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "tests/GameFixture.h"

#include <string>

class Pinged final : public engine::Behaviour {
    KES_COMPONENT(Pinged, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& t) { t.Add("Ping", &Pinged::Ping); }
    void Ping() { ++pings; }
    int pings = 0;
};

class HuntedAnimalsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->RegisterScene({"Empty", -1, nullptr, [](engine::Scene&, std::any&) {}});
        engine->LoadSceneNow("Empty");
        engine::Debug::Mark();
    }
    static bool Warned(const std::string& text) {
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.rfind("[warning]", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }
};
