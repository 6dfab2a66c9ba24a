// SoundManager: plays the interface sounds of a scene's screens and holds its music source, at the
// stored volumes. Every caller plays through the live one: SoundManager::Instence->Audioclick(kind).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class SoundManager final : public engine::Behaviour {
    KES_COMPONENT(SoundManager, engine::Behaviour)
public:
    // The value is the index into ButtonSounds. Slot 3 has no name and no caller, but keeps its place.
    enum class Audio : int32_t { play = 0, other = 1, store = 2, Next = 4, exit = 5 };

    struct Sounds {
        Audio SoundsType = Audio::play; // a label for the layout; playing goes by position
        engine::Ref<engine::AudioClip> audio;
    };

    // Scene settings.
    engine::Ref<engine::AudioSource> audiosource; // effects
    std::vector<Sounds> ButtonSounds;             // one per kind, in value order
    std::vector<Sounds> BackGroundSounds;
    engine::Ref<engine::AudioSource> Music;

    // The live manager; a later one does not replace it while it lives.
    static inline engine::Ref<SoundManager> Instence;

    void Awake() override;
    void Start() override;

    // Plays ButtonSounds[kind] on the effects source, then applies the stored effects volume.
    void Audioclick(Audio kind);
    // Plays BackGroundSounds[kind] on the music source, then applies the stored music volume.
    void Background(Audio kind);
};
