// OpenAlBackend: plays AudioSources on the current OpenAL context: one voice per source for its
// main clip, short-lived voices for one-shots, clip buffers uploaded once, the listener placed
// where the main camera is.
#pragma once

#include "engine/audio/AudioSource.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend();
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void Changed(AudioSource& source) override;
    void Removed(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;

    // Moves the listener and the positioned voices, and frees finished one-shots.
    void Update(glm::vec3 listenerPosition, glm::vec3 listenerForward, glm::vec3 listenerUp);
    // The gain of the whole mix (the listener's).
    void SetListenerGain(float gain);

    int voiceCount() const { return int(voices_.size() + oneShots_.size()); }

private:
    unsigned BufferFor(const AudioClip& clip);
    void Place(unsigned voice, const AudioSource& source);
    void Configure(unsigned voice, const AudioSource& source, float volumeScale);

    std::unordered_map<uint64_t, unsigned> buffers_; // by clip handle
    std::unordered_map<uint64_t, unsigned> voices_;  // by source handle
    struct OneShot {
        unsigned voice;
        uint64_t source;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
};

} // namespace engine
