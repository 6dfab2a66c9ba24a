// The settings window: quality steps with wrap-around, volumes applied and stored at once.
#include "tests/ui/MenuFixture.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "ui/SettingsManager.h"

using namespace engine;

namespace {

// The tests act through clicks and sliders, then check each place the result must reach: the
// manager, the stored value, the engine setting and the markers on screen.
class SettingsTest : public MenuFixture {
protected:
    // Goes through the main menu as a player would. The result is whatever manager is registered
    // after the click, so check it for null before use.
    SettingsManager* OpenSettings() {
        OpenMenu();
        Click(kMenu + "/Side/btnSettings");
        return SettingsManager::Registered();
    }
    static inline const std::string kCard = "Settings(Clone)/Shade/Card";
    static inline const std::string kGeneral = kCard + "/PageGeneral";
};

TEST_F(SettingsTest, QualityStepsWrapAroundTheThreeLevels) {
    // With levels 0 to 2, Next from 2 wraps to 0 and Previous from 0 wraps to 2. The other two
    // cases step without wrapping, such as 1 to 2.
    struct Case {
        int stored;
        const char* button;
        int expected;
    } cases[] = {{2, "btnNext", 0}, {2, "btnPrevious", 1}, {0, "btnPrevious", 2}, {1, "btnNext", 2}};
    const char* markers[] = {"QualityLOW", "QualityMEDIUM", "QualityHIGH"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.button);
        // Stored before the window opens, because opening it must apply this level and light its
        // marker before a button is clicked.
        GlobalValue::SetSelectQuality(c.stored);
        SettingsManager* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.stored);
        EXPECT_TRUE(Live(kGeneral + "/" + markers[c.stored]));
        Click(kGeneral + "/" + c.button);
        EXPECT_EQ(settings->quality(), c.expected);
        EXPECT_EQ(GlobalValue::SelectQuality(), c.expected);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected);
        // Checks the three markers, so one left lit from the previous level fails as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Live(kGeneral + "/" + markers[i]), i == c.expected) << markers[i];
        EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::other));
    }
}

TEST_F(SettingsTest, VolumesApplyToTheSoundSourcesAndAreStoredAtOnce) {
    OpenSettings();
    SoundManager* sounds = SoundManager::Instence.get();
    ASSERT_NE(sounds, nullptr);
    At(kGeneral + "/MusicSlider")->GetComponent<Slider>()->SetValue(0.0f);
    At(kGeneral + "/ClikSoundSlider")->GetComponent<Slider>()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(sounds->Music->volume(), 0.0f);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BgVolume", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(sounds->audiosource->volume(), 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BtnVolume", -1.0f), 0.25f);

    // Reopening applies the stored volumes again, and the sliders start where they were left.
    Click(kCard + "/btnBack");
    // Moves the source away from the stored 0, so the 0 expected below can only come from
    // reopening the window.
    sounds->Music->SetVolume(1.0f);
    Click(kMenu + "/Side/btnSettings");
    EXPECT_FLOAT_EQ(sounds->Music->volume(), 0.0f);
    EXPECT_FLOAT_EQ(At(kGeneral + "/MusicSlider")->GetComponent<Slider>()->value(), 0.0f);
    EXPECT_FLOAT_EQ(At(kGeneral + "/ClikSoundSlider")->GetComponent<Slider>()->value(), 0.25f);
    EXPECT_TRUE(Logged(" is BGvolium 0"));
}

TEST_F(SettingsTest, DoneFromCharacterSelectionReturnsToItWithoutASecondMainMenu) {
    OpenMenu();
    Click(kPlay);
    // Opened from character selection, so the back button must return there, with the main menu
    // still hidden.
    Click(kChars + "/btnSettings");
    ASSERT_TRUE(Live("Settings(Clone)"));
    Click(kCard + "/btnBack");
    EXPECT_FALSE(Live("Settings(Clone)"));
    EXPECT_TRUE(Live(kChars));
    EXPECT_FALSE(Live(kMenu));
    EXPECT_EQ(Screen(), Screens::CharacterSelection);
}

} // namespace
