// AudioClip: a sound held as 16-bit PCM samples (mono or stereo), made by content code.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip final : public Object {
public:
    AudioClip(std::string clipName, int frequency, int channels, std::vector<int16_t> samples);
    const char* GetTypeName() const override { return "AudioClip"; }

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Length in seconds.
    float length() const;

    // Clips are shared assets: content registers them by name and sources refer to them.
    static AudioClip* Register(std::unique_ptr<AudioClip> clip);
    static AudioClip* Find(const std::string& name);
    static void ClearRegistry();

    // Opaque slot for the audio device's buffer of this clip.
    mutable uint32_t deviceBuffer = 0;

private:
    int frequency_;
    int channels_;
    std::vector<int16_t> samples_;
};

} // namespace engine
