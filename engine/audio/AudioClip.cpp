/*
 * Holds PCM clips and a program-wide registry that owns them by name.
 */
#include "engine/audio/AudioClip.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<AudioClip>>& registry() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::map<std::string, std::unique_ptr<AudioClip>> r;
    return r;
}
} // namespace

AudioClip::AudioClip(std::string clipName, int frequency, int channels, std::vector<int16_t> samples)
    : Object(std::move(clipName)), frequency_(frequency), channels_(channels < 1 ? 1 : channels),
      samples_(std::move(samples)) {}

float AudioClip::length() const {
    if (frequency_ <= 0) return 0.0f;
    // Samples are interleaved across channels: 88200 stereo samples at 44100 Hz last 1 second.
    return float(samples_.size()) / float(channels_) / float(frequency_);
}

AudioClip* AudioClip::Register(std::unique_ptr<AudioClip> clip) {
    auto& slot = registry()[clip->name];
    // Registering a name again destroys the previous clip, so raw pointers to it become invalid.
    slot = std::move(clip);
    return slot.get();
}

AudioClip* AudioClip::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

void AudioClip::ClearRegistry() {
    registry().clear();
}

} // namespace engine
