// AudioSource: plays clips from its object's position. Headless it keeps its state for tests; with
// an audio device the backend plays it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class AudioSource;

// The sound device side, installed by the audio subsystem when a device is open.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    // Volume, pitch, loop or mute changed while playing.
    virtual void Changed(AudioSource& source) = 0;
    virtual void Removed(AudioSource& source) = 0;
    // Whether the device still plays the source's clip (a non-looping clip ends by itself).
    virtual bool IsPlaying(const AudioSource& source) const = 0;
};

class AudioSource final : public Behaviour {
    KES_COMPONENT(AudioSource, Behaviour)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    static void SetBackend(AudioBackend* backend);
    static AudioBackend* backend();

    Ref<AudioClip> clip;
    bool playOnAwake = false;
    // Fully 2D (0) or positioned in the world (1).
    float spatialBlend = 0.0f;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();
    void Pause() { Stop(); }
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // Playing the main clip: a non-looping clip stops by itself after its length (in scaled time
    // when headless, on the device otherwise).
    bool isPlaying() const;

    // What headless runs and tests read back.
    struct OneShot {
        std::string clip;
        float volume;
        double time;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    int playCount() const { return playCount_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Opaque slot for the device's voice of this source.
    uint32_t deviceSource = 0;

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    double startedAt_ = 0.0;
    int playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
