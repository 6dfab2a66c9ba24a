// A booted runtime for game tests: a temporary data folder with an open preference store, an
// engine on a fixed 60 Hz step, and the game's content registered.
#pragma once

#include "app/Subsystems.h"
#include "content/Content.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "sdk/AnalyticsSink.h"
#include "state/GameSaveFiles.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleLevel(spdlog::level::off);
        engine::Debug::ClearCapture();
        std::string error;
        GameSaveFiles::Register();
        ASSERT_TRUE(engine::PlayerPrefs::Open(data.path(), &error)) << error;
        engine = std::make_unique<engine::Engine>();
        InstallSubsystems(*engine);
        content::RegisterAll(*engine);
    }
    void TearDown() override {
        engine.reset();
        engine::PlayerPrefs::Close();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Tick(1.0 / 60.0);
    }
    // The mission scene entered as a player enters it: the data folder set, the menu's first
    // frames, then the mission's first two.
    void EnterMission() {
        std::string error;
        ASSERT_TRUE(engine::Application::SetDataFolder(data.path(), &error)) << error;
        engine->LoadSceneNow(content::kMainMenuScene);
        Frames(5);
        engine->LoadSceneNow(content::kGameplayScene);
        Frames(2);
    }

    // How many times the analytics event `name` was recorded.
    static int64_t EventCount(const std::string& name) {
        for (auto& [n, count] : sdk::AnalyticsSink::CountsByName(*engine::PlayerPrefs::database()))
            if (n == name) return count;
        return 0;
    }

    engine::test::TempDir data;
    std::unique_ptr<engine::Engine> engine;
};
