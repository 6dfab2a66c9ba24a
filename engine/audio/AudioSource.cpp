/*
 * Keeps a source's settings and play state and forwards changes to one backend shared by all
 * sources. Without a backend the state is still tracked, and isPlaying works from the clock
 * instead.
 */
#include "engine/audio/AudioSource.h"

#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

namespace {
AudioBackend* g_backend = nullptr;
}

// Copies settings only; play state, play count and recorded one-shots are not carried over.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip(other.clip), playOnAwake(other.playOnAwake), spatialBlend(other.spatialBlend),
      volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_), mute_(other.mute_) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetBackend(AudioBackend* backend) {
    g_backend = backend;
}
AudioBackend* AudioSource::backend() {
    return g_backend;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    // The backend hears of changes only while playing; otherwise the value just waits in the
    // field.
    if (g_backend && playing_) g_backend->Changed(*this);
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::clamp(p, -3.0f, 3.0f);
    if (g_backend && playing_) g_backend->Changed(*this);
}

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    if (g_backend && playing_) g_backend->Changed(*this);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (g_backend && playing_) g_backend->Changed(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    // Calling Play again while playing restarts the clock and counts as another play.
    startedAt_ = Time::time();
    ++playCount_;
    if (g_backend) g_backend->Play(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (g_backend) g_backend->Stop(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    oneShots_.push_back(OneShot{oneShot->name, volume_ * volumeScale, Time::time()});
    // Keeps the latest 64 records by dropping the oldest. One-shots leave playing_ alone, so
    // isPlaying does not reflect them.
    if (oneShots_.size() > 64) oneShots_.erase(oneShots_.begin());
    if (g_backend) g_backend->PlayOneShot(*this, *oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    // playing_ means started and not stopped; it stays true after a clip runs out, so the end is
    // worked out below.
    if (!playing_) return false;
    if (g_backend) return g_backend->IsPlaying(*this);
    if (loop_) return true;
    const AudioClip* c = clip.get();
    // A 3-second clip at pitch 2 or -2 counts as playing for 1.5 seconds. Pitch zero is treated as
    // 1 to avoid dividing by zero.
    float speed = pitch_ == 0.0f ? 1.0f : std::abs(pitch_);
    return c && Time::time() - startedAt_ < c->length() / speed;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (g_backend) g_backend->Removed(*this);
}

} // namespace engine
