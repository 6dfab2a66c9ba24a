/*
 * Turns the calls of AudioSource into OpenAL voices and buffers, and needs a current context from
 * construction to destruction. Entries are kept under handle keys instead of pointers, so Update
 * can ask the ObjectRegistry whether the object behind one still exists. Play and PlayOneShot get
 * their data from BufferFor and their settings from Configure, which Changed runs again on live
 * voices. Update has to run regularly: it moves the main voices and frees finished one-shots and
 * the buffers of vanished clips.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// OpenAL plays forward only; a reversed pitch plays forward at the same speed.
float AlPitch(float pitch) {
    // A pitch of -1.5 gives 1.5, and 0 gives 0.01, so the voice creeps along instead of getting a
    // zero pitch.
    return std::max(0.01f, std::abs(pitch));
}

// OpenAL's axes are right-handed; ours face +Z with +X on the right. Mirroring Z keeps left and
// right where the camera sees them.
glm::vec3 Al(glm::vec3 v) {
    // A point 5 units ahead, (0, 0, 5), becomes (0, 0, -5). Positions and directions must both
    // pass through here, or the listener and the voices would disagree.
    return {v.x, v.y, -v.z};
}
} // namespace

OpenAlBackend::OpenAlBackend() {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, 1.0f);
}

OpenAlBackend::~OpenAlBackend() {
    for (auto& [id, voice] : voices_) {
        alSourceStop(voice);
        alDeleteSources(1, &voice);
    }
    for (OneShot& o : oneShots_) {
        alSourceStop(o.voice);
        alDeleteSources(1, &o.voice);
    }
    // Buffers go last, because OpenAL refuses to delete one that a source still holds.
    for (auto& [id, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
}

// Uploads a clip on its first use and afterwards returns the same buffer, found by the clip's
// handle. alBufferData copies the samples, so the buffer does not depend on the clip's memory, and
// later edits to the samples do not reach it.
unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(clip.handle().Key());
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip.samples();
    // The size is in bytes: 1000 samples make 2000. The rate is held at 1 or more, since a buffer
    // cannot have a rate of 0.
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(int16_t)), std::max(1, clip.frequency()));
    buffers_[clip.handle().Key()] = buffer;
    return buffer;
}

// Treats the blend as a switch: 0.49 plays at the listener, 0.5 at the object. A relative position
// of zero means exactly where the listener is.
void OpenAlBackend::Place(unsigned voice, const AudioSource& source) {
    // 2D sounds ride with the listener; positioned ones sit at their object.
    if (source.spatialBlend >= 0.5f && source.gameObject()) {
        glm::vec3 p = Al(source.transform()->position());
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(voice, AL_POSITION, p.x, p.y, p.z);
    } else {
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
}

void OpenAlBackend::Configure(unsigned voice, const AudioSource& source, float volumeScale) {
    // Muting sets the gain to 0 and leaves the voice running, so unmuting comes back in mid-clip.
    // A volume of 0.8 with a scale of 0.5 gives 0.4; negative products become 0, as OpenAL rejects
    // a negative gain.
    alSourcef(voice, AL_GAIN, source.mute() ? 0.0f : std::max(0.0f, source.volume() * volumeScale));
    alSourcef(voice, AL_PITCH, AlPitch(source.pitch()));
    // With the clamped inverse model and OpenAL's default rolloff of 1, the gain is 2 / distance:
    // full within 2 units, 0.2 at 10, and held at 0.004 from 500 on.
    alSourcef(voice, AL_REFERENCE_DISTANCE, 2.0f);
    alSourcef(voice, AL_MAX_DISTANCE, 500.0f);
    Place(voice, source);
}

void OpenAlBackend::Play(AudioSource& source) {
    const AudioClip* clip = source.clip.get();
    if (!clip || clip->samples().empty()) return;
    // A source new to the map gets 0, which is not a valid OpenAL name and so marks a voice still
    // to be generated.
    ALuint& voice = voices_[source.handle().Key()];
    if (!voice) alGenSources(1, &voice);
    // OpenAL does not let the buffer of a playing voice be changed, so the voice stops first. This
    // also makes a repeated Play start from the beginning.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, ALint(BufferFor(*clip)));
    alSourcei(voice, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
    Configure(voice, source, 1.0f);
    alSourcePlay(voice);
}

// Keeps the voice in the map, so the next Play can use it again.
void OpenAlBackend::Stop(AudioSource& source) {
    auto it = voices_.find(source.handle().Key());
    if (it != voices_.end()) alSourceStop(it->second);
}

void OpenAlBackend::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    if (clip.samples().empty()) return;
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR || !voice) return; // out of voices: the sound is dropped
    alSourcei(voice, AL_BUFFER, ALint(BufferFor(clip)));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    Configure(voice, source, volumeScale);
    alSourcePlay(voice);
    // The scale is kept so that Changed can work out the gain again from the source's new volume.
    oneShots_.push_back({voice, source.handle().Key(), volumeScale});
}

void OpenAlBackend::Changed(AudioSource& source) {
    auto it = voices_.find(source.handle().Key());
    if (it == voices_.end()) return;
    alSourcei(it->second, AL_LOOPING, source.loop() ? AL_TRUE : AL_FALSE);
    Configure(it->second, source, 1.0f);
    // One-shots follow their source's volume and mute, as the main clip does.
    for (OneShot& o : oneShots_)
        if (o.source == source.handle().Key()) Configure(o.voice, source, o.volumeScale);
}

// Cuts off the source's one-shots along with its main clip. Clip buffers stay, as other sources
// may share them.
void OpenAlBackend::Removed(AudioSource& source) {
    const uint64_t key = source.handle().Key();
    if (auto it = voices_.find(key); it != voices_.end()) {
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        voices_.erase(it);
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (it->source == key) {
            alSourceStop(it->voice);
            alDeleteSources(1, &it->voice);
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reports the main voice; one-shots do not count. A source without a voice is not playing.
bool OpenAlBackend::IsPlaying(const AudioSource& source) const {
    auto it = voices_.find(source.handle().Key());
    if (it == voices_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

void OpenAlBackend::Update(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 p = Al(position), f = Al(forward), u = Al(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    // OpenAL wants the forward vector first, then the up vector.
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
    for (auto& [key, voice] : voices_) {
        // Undoes the packing of the key: 0x0000000500000002 splits into 5 and 2. The cast holds
        // because the keys in this map come from AudioSource handles.
        auto* source =
            static_cast<AudioSource*>(ObjectRegistry::Resolve(Handle{uint32_t(key >> 32), uint32_t(key)}));
        if (source && source->spatialBlend >= 0.5f && source->gameObject()) {
            glm::vec3 at = Al(source->transform()->position());
            alSource3f(voice, AL_POSITION, at.x, at.y, at.z);
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->voice, AL_SOURCE_STATE, &state);
        // A voice that has not started yet is kept; one that has stopped is deleted.
        if (state != AL_PLAYING && state != AL_INITIAL) {
            alDeleteSources(1, &it->voice);
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
    // Buffers of clips that no longer exist; one still attached to a voice refuses to go.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (!ObjectRegistry::Resolve(Handle{uint32_t(it->first >> 32), uint32_t(it->first)})) {
            // Clears an error left by an earlier call, so the check below speaks for this delete.
            // A refused buffer stays in the map and is tried again at the next Update.
            alGetError();
            alDeleteBuffers(1, &it->second);
            if (alGetError() == AL_NO_ERROR) {
                it = buffers_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

} // namespace engine
