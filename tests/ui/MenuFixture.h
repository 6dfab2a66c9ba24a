// A booted menu scene for menu tests: clicks go through ui::Click on object paths and every call
// to the ad seam is recorded.
#pragma once

#include "ads/AdsSeam.h"
#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "sdk/OsBridge.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"
#include "tests/GameFixture.h"
#include "ui/MainMenu.h"
#include "ui/ScreenManager.h"
#include "ui/SoundManager.h"

#include <algorithm>
#include <string>
#include <vector>

class RecordingAds final : public AdsSeam::Handler {
public:
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void ChangebannerPosition(int p) override {
        calls.push_back("ChangebannerPosition(" + std::to_string(p) + ")");
    }
    void ShowBannerRactanguler() override { calls.push_back("ShowBannerRactanguler"); }
    void ChangeRactangularbannerPosition(int p) override {
        calls.push_back("ChangeRactangularbannerPosition(" + std::to_string(p) + ")");
    }
    void HideBannerRactangular() override { calls.push_back("HideBannerRactangular"); }
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
    void GetGold() override { calls.push_back("GetGold"); }
    void GetDaimond() override { calls.push_back("GetDaimond"); }
    std::vector<std::string> calls;
};

class MenuFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Application::SetDataFolder(data.path(), &error)) << error;
        AdsSeam::Connect(&ads);
        MainMenu::isExit = false;
        engine::Application::ResetQuit();
        engine::Application::ClearOpenedURLs();
        sdk::OsBridge::ClearLastShare();
    }
    void TearDown() override {
        AdsSeam::Connect(nullptr);
        MainMenu::isExit = false;
        engine::Application::ResetQuit();
        GameFixture::TearDown();
    }

    // The menu scene after its first frames; `acceptPrivacy` stores the acceptance beforehand.
    void OpenMenu(bool acceptPrivacy = true) {
        if (acceptPrivacy) GlobalValue::SetPrivacypoilcy(1);
        engine->LoadSceneNow(content::kMainMenuScene);
        Frames(3);
        ads.calls.clear();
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
    bool AdsCalled(const std::string& call) const {
        return std::find(ads.calls.begin(), ads.calls.end(), call) != ads.calls.end();
    }

    RecordingAds ads;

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
