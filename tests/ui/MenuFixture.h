// A booted menu scene for menu tests: clicks go through ui::Click on object paths, and the ad
// manager's banners and requests can be read back (the ad networks fill nothing here).
#pragma once

#include "ads/AdsManager.h"
#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "sdk/OsBridge.h"
#include "sdk/ads/PrimaryBannerView.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"
#include "state/ScreenManager.h"
#include "tests/GameFixture.h"
#include "ui/MainMenu.h"
#include "ui/SoundManager.h"

#include <algorithm>
#include <string>
#include <vector>

class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Application::SetDataFolder(data.path(), &error)) << error;
        MainMenu::isExit = false;
        engine::Application::ResetQuit();
        engine::Application::ClearOpenedURLs();
        sdk::OsBridge::ClearLastShare();
    }
    void TearDown() override {
        MainMenu::isExit = false;
        engine::Application::ResetQuit();
        GameFixture::TearDown();
    }

    // The menu scene after its first frames; `acceptPrivacy` plays a returning player, who has
    // accepted the privacy notice and seen the update notes (both notices take the screen).
    void OpenMenu(bool acceptPrivacy = true) {
        if (acceptPrivacy) {
            GlobalValue::SetPrivacypoilcy(1);
            GlobalValue::SetUpdatedetail(1);
        }
        engine->LoadSceneNow(content::kMainMenuScene);
        Frames(3);
    }

    static engine::GameObject* At(const std::string& path) { return engine::FindByPath(path, true); }
    static bool Live(const std::string& path) {
        engine::GameObject* go = engine::FindByPath(path, false);
        return go != nullptr;
    }
    // Clicks the button at `path` and runs a frame, so destructions and new screens take effect.
    void Click(const std::string& path) {
        engine::GameObject* go = At(path);
        ASSERT_NE(go, nullptr) << path;
        engine::ClickResult r = engine::ui::Click(go->GetComponent<engine::Button>());
        ASSERT_TRUE(r.ok) << path << ": " << r.reason;
        Frames(2);
    }
    static Screens Screen() { return engine::FindObjectOfType<ScreenManager>()->screens; }
    static CoinManager* Coins() { return engine::FindObjectOfType<CoinManager>(); }
    static DiamondManager* Diamonds() { return engine::FindObjectOfType<DiamondManager>(); }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = At(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The clip of the last interface sound.
    static engine::AudioClip* LastSound() {
        SoundManager* s = SoundManager::Instence.get();
        return s && s->audiosource ? s->audiosource->clip.get() : nullptr;
    }
    static engine::AudioClip* SoundOf(SoundManager::Audio kind) {
        return SoundManager::Instence->ButtonSounds[size_t(kind)].audio.get();
    }
    // A log line since the test began containing `text`.
    static bool Logged(const std::string& text) {
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The ad manager's top banner and rectangle banner.
    static sdk::PrimaryBannerView& TopBanner() { return *AdsManager::Instence->bannerview1; }
    static sdk::PrimaryBannerView& RectBanner() { return *AdsManager::Instence->bannerview2; }
    // How many interstitials the ad manager was asked to show since the test began.
    static int InterstitialsAsked() {
        int n = 0;
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.find("showw fullScreen") != std::string::npos) ++n;
        return n;
    }

    // Paths of the screens and their controls.
    static inline const std::string kMenu = "MainMenu(Clone)";
    static inline const std::string kPlay = "MainMenu(Clone)/Side/btnPlay";
    static inline const std::string kTop = "TopPanel(Clone)";
    static inline const std::string kBack = "TopPanel(Clone)/Bar/btnBack";
    static inline const std::string kChars = "CharacterSelection(Clone)";
    static inline const std::string kBrowse = "CharacterSelection(Clone)/winCusomization";
    static inline const std::string kCharsPlay = "CharacterSelection(Clone)/winCusomization/Card/btnPlay";
    static inline const std::string kMaps = "MapSelection(Clone)";
    static inline const std::string kStart = "MapSelection(Clone)/winMissions/btnStart";
};
