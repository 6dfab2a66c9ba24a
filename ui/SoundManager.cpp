/*
 * Plays a clip picked by kind on one of two sources, effects or music. Awake publishes the
 * instance, Start gives both sources their stored volumes, and each later play reads its volume
 * again, so a changed setting is picked up at the next sound at the latest.
 */
#include "ui/SoundManager.h"

#include "engine/platform/Debug.h"
#include "state/GlobalValue.h"

using engine::Debug;

namespace {

engine::AudioClip* ClipAt(const std::vector<SoundManager::Sounds>& list, SoundManager::Audio kind,
                          const char* what) {
    const auto index = static_cast<int32_t>(kind);
    // Kinds are positions in the list: exit is 5, so a list of five entries, ending at index 4,
    // gets the warning and no sound.
    if (index < 0 || size_t(index) >= list.size()) {
        Debug::LogWarning("SoundManager: {} has no sound {}", what, index);
        return nullptr;
    }
    // Null for a slot without a clip; both callers then return and leave their source as it was.
    return list[size_t(index)].audio.get();
}

} // namespace

void SoundManager::Awake() {
    if (!Instence) Instence = this;
}

void SoundManager::Start() {
    if (Music) Music->SetVolume(GlobalValue::BgVolume());
    if (audiosource) audiosource->SetVolume(GlobalValue::SoundVolume());
}

void SoundManager::Audioclick(Audio kind) {
    if (!audiosource) {
        Debug::LogWarning("SoundManager: no effects source");
        return;
    }
    engine::AudioClip* clip = ClipAt(ButtonSounds, kind, "ButtonSounds");
    if (!clip) return;
    audiosource->clip = clip;
    audiosource->Play();
    audiosource->SetVolume(GlobalValue::SoundVolume());
}

void SoundManager::Background(Audio kind) {
    if (!Music) {
        Debug::LogWarning("SoundManager: no music source");
        return;
    }
    engine::AudioClip* clip = ClipAt(BackGroundSounds, kind, "BackGroundSounds");
    if (!clip) return;
    Music->clip = clip;
    Music->Play();
    Music->SetVolume(GlobalValue::BgVolume());
}
