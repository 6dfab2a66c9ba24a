// Sources play through OpenAL: rendered on a loopback device, so what is heard can be measured.
#include "engine/audio/AudioSystem.h"

#include "tests/engine/EngineFixture.h"

#include <cmath>

using namespace engine;

namespace {

class OpenAlBackendTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // OpenAL Soft always offers the loopback device, so this runs on every machine.
        std::string why;
        auto device = OpenAlDevice::OpenLoopback(22050, &why);
        ASSERT_TRUE(device) << why;
        audio_ = static_cast<AudioSystem*>(
            engine_->AddSubsystem(std::make_unique<AudioSystem>(std::move(device))));
        std::vector<int16_t> tone(22050 / 2); // half a second at 440 Hz
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = int16_t(12000 * std::sin(2 * 3.14159 * 440 * double(i) / 22050));
        clip_ = std::make_unique<AudioClip>("tone", 22050, 1, tone);
        source_ = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source_->clip = clip_.get();
    }
    // Peak level of the next `seconds` of output, after the few milliseconds OpenAL takes to ramp
    // a change in (it fades gains and stops instead of clicking).
    int Level(float seconds) {
        audio_->FrameEnd();
        audio_->device()->RenderSamples(441);
        int peak = 0;
        for (int16_t s : audio_->device()->RenderSamples(int(22050 * seconds)))
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
    // The next `seconds` of the left channel, after the ramp as above.
    std::vector<int16_t> Left(float seconds) {
        audio_->FrameEnd();
        audio_->device()->RenderSamples(441);
        std::vector<int16_t> stereo = audio_->device()->RenderSamples(int(22050 * seconds));
        std::vector<int16_t> left;
        for (size_t i = 0; i < stereo.size(); i += 2)
            left.push_back(stereo[i]);
        return left;
    }
    static double Rms(const std::vector<int16_t>& s) {
        double sum = 0;
        for (int16_t v : s)
            sum += double(v) * double(v);
        return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
    }
    // Sign changes per second, twice the frequency of a tone.
    static double Crossings(const std::vector<int16_t>& s) {
        int n = 0;
        for (size_t i = 1; i < s.size(); ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return double(n) * 22050.0 / double(s.size());
    }
    static constexpr int kSilence = 64;                    // dither stays below this
    static constexpr double kToneRms = 12000 / 1.41421356; // the clip's own level

    AudioSystem* audio_ = nullptr;
    std::unique_ptr<AudioClip> clip_;
    AudioSource* source_ = nullptr;
};

TEST_F(OpenAlBackendTest, PlaysAtItsVolumeStopsAndEndsUnlessLooping) {
    EXPECT_LT(Level(0.05f), kSilence);
    source_->Play();
    const int full = Level(0.1f);
    EXPECT_GT(full, 3000);
    source_->SetVolume(0.25f);
    int quiet = Level(0.1f);
    EXPECT_LT(quiet, full * 0.4);
    EXPECT_GT(quiet, full * 0.1);
    source_->SetMute(true);
    EXPECT_LT(Level(0.05f), kSilence);
    source_->SetMute(false);
    source_->SetVolume(1.0f);
    source_->Stop();
    EXPECT_LT(Level(0.05f), kSilence);

    source_->Play();
    Level(0.7f); // past the clip's end
    EXPECT_FALSE(source_->isPlaying());
    source_->SetLoop(true);
    source_->Play();
    Level(0.7f);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_GT(Level(0.1f), 3000);
}

TEST_F(OpenAlBackendTest, TheClipReachesTheMixAtTheSourcesGainAndStops) {
    source_->SetLoop(true);
    source_->Play();
    const std::vector<int16_t> full = Left(0.1f);
    // The tone itself, centred: the clip's level times the centre pan, at 440 Hz.
    EXPECT_GT(Rms(full), 0.45 * kToneRms);
    EXPECT_LT(Rms(full), 0.8 * kToneRms);
    EXPECT_NEAR(Crossings(full), 2 * 440, 20);
    for (float gain : {0.5f, 0.25f, 0.1f}) {
        source_->SetVolume(gain);
        const std::vector<int16_t> quiet = Left(0.1f);
        EXPECT_NEAR(Rms(quiet) / Rms(full), gain, 0.02) << "gain " << gain;
        EXPECT_NEAR(Crossings(quiet), 2 * 440, 20) << "gain " << gain;
    }
    source_->Stop();
    EXPECT_LT(Rms(Left(0.1f)), 8.0) << "stopped";
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(OpenAlBackendTest, OneShotsMixInAndEndWithTheirSource) {
    source_->PlayOneShot(clip_.get(), 0.5f);
    EXPECT_GT(Level(0.1f), 1500);
    EXPECT_EQ(audio_->backend()->voiceCount(), 1);
    Destroy(source_->gameObject());
    Frames(1);
    EXPECT_LT(Level(0.05f), kSilence) << "destroying the source silences its one-shots";
    EXPECT_EQ(audio_->backend()->voiceCount(), 0);
}

TEST_F(OpenAlBackendTest, PositionedSoundsAreLouderOnTheirSide) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    source_->spatialBlend = 1.0f;
    source_->SetLoop(true);
    source_->transform()->SetPosition({5, 0, 0}); // to the camera's right
    source_->Play();
    audio_->FrameEnd();
    std::vector<int16_t> s = audio_->device()->RenderSamples(4410);
    int left = 0, right = 0;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        left = std::max(left, std::abs(int(s[i]))), right = std::max(right, std::abs(int(s[i + 1])));
    EXPECT_GT(right, left * 2);
}

} // namespace
