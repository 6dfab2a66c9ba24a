/*
 * Checks how the sound manager picks clips, sets volumes and decides which instance is the shared
 * one. The fixture registers six clips and a scene whose build step makes one manager with its own
 * effects and music sources, so `manager` is null until a test loads "Sounds". Clip identity and
 * play counts on those two sources then show what was played. Volumes that the sources should
 * start with have to be stored before that load.
 */
#include "ui/SoundManager.h"

#include "engine/runtime/Objects.h"
#include "state/GlobalValue.h"
#include "tests/GameFixture.h"

using namespace engine;
using Kind = SoundManager::Audio;

namespace {

class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int i = 0; i < 6; ++i)
            clips.push_back(AudioClip::Register(std::make_unique<AudioClip>(
                "test_click_" + std::to_string(i), 8000, 1, std::vector<int16_t>(800, int16_t(100 * i)))));
        engine->RegisterScene(
            {"Sounds", -1, nullptr, [this](Scene&, std::any&) { manager = Make("SoundManager"); }});
    }
    // A manager whose six slots are all labelled `play`: playing must go by position, not label.
    SoundManager* Make(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        auto* sounds = go->AddComponent<SoundManager>();
        sounds->audiosource = GameObject::Create("Effects", go->transform())->AddComponent<AudioSource>();
        sounds->Music = GameObject::Create("Music", go->transform())->AddComponent<AudioSource>();
        for (AudioClip* clip : clips)
            sounds->ButtonSounds.push_back({Kind::play, clip});
        // The single background entry holds clip 2, so it can't be confused with clip 0, the
        // button sound of the same kind.
        sounds->BackGroundSounds.push_back({Kind::play, clips[2]});
        return sounds;
    }

    std::vector<AudioClip*> clips;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, EachKindPlaysTheClipAtItsValueAtTheStoredEffectsVolume) {
    GlobalValue::SetSoundVolume(0.4f);
    GlobalValue::SetBgVolume(0.7f);
    engine->LoadSceneNow("Sounds");
    Frames(1);
    ASSERT_EQ(SoundManager::Instence.get(), manager);
    EXPECT_FLOAT_EQ(manager->Music->volume(), 0.7f);
    EXPECT_FLOAT_EQ(manager->audiosource->volume(), 0.4f);

    // By position, `exit` has the value 5 and must play clip 5. A search by label would find no
    // slot for it, since each one says `play`.
    const std::pair<Kind, int> cases[] = {
        {Kind::play, 0}, {Kind::other, 1}, {Kind::store, 2}, {Kind::Next, 4}, {Kind::exit, 5}};
    for (auto [kind, slot] : cases) {
        const int before = manager->audiosource->playCount();
        SoundManager::Instence->Audioclick(kind);
        EXPECT_EQ(manager->audiosource->clip.get(), clips[size_t(slot)]) << slot;
        EXPECT_EQ(manager->audiosource->playCount(), before + 1) << slot;
    }

    // A volume moved meanwhile applies to the next sound; at 0 every sound plays silently.
    GlobalValue::SetSoundVolume(0.0f);
    SoundManager::Instence->Audioclick(Kind::other);
    EXPECT_TRUE(manager->audiosource->isPlaying());
    EXPECT_FLOAT_EQ(manager->audiosource->volume(), 0.0f);

    manager->Background(Kind::play);
    EXPECT_EQ(manager->Music->clip.get(), clips[2]);
    EXPECT_TRUE(manager->Music->isPlaying());
}

TEST_F(SoundManagerTest, AKindWithoutASlotIsSkippedWithAWarning) {
    engine->LoadSceneNow("Sounds");
    // Slots 0 to 2 remain, so `exit` at 5 has none. The background list has one entry, so `other`
    // at 1 is past its end too.
    manager->ButtonSounds.resize(3);
    manager->Audioclick(Kind::exit);
    manager->Background(Kind::other);
    EXPECT_EQ(manager->audiosource->playCount(), 0);
    EXPECT_EQ(manager->Music->playCount(), 0);
    int warnings = 0;
    for (const std::string& line : Debug::CapturedLines())
        warnings += line.find("[warning] SoundManager: ") != std::string::npos;
    EXPECT_EQ(warnings, 2);
}

TEST_F(SoundManagerTest, ALaterManagerDoesNotReplaceALiveOne) {
    engine->LoadSceneNow("Sounds");
    SoundManager* first = manager;
    SoundManager* second = Make("Second");
    EXPECT_EQ(SoundManager::Instence.get(), first);
    // Once the first manager is gone, the place is free for the next one made. The second, still
    // alive, does not take it over, or the third would be refused.
    Destroy(first->gameObject());
    Frames(1);
    SoundManager* third = Make("Third");
    EXPECT_EQ(SoundManager::Instence.get(), third);
    (void)second;
}

} // namespace
