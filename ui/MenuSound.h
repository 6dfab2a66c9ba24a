// PlayMenuSound: plays an interface sound through the live SoundManager; nothing when the scene has none.
#pragma once

#include "ui/SoundManager.h"

inline void PlayMenuSound(SoundManager::Audio kind) {
    if (SoundManager* sounds = SoundManager::Instence.get()) sounds->Audioclick(kind);
}
