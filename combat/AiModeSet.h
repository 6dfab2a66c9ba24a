// AiModeSet: the settings of one attack mode of a creature's AI (close or long range): how near it
// comes, how fast, what it plays and fires, and its timings.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

struct AiModeSet {
    float approachDistance = 2.0f;
    float speed = 4.0f;
    std::vector<std::string> attackAnimation{"attack"};
    engine::Ref<engine::GameObject> bulletTemplate;
    engine::Ref<engine::Transform> attackPoint;
    float attackCast = 0.3f;
    float comboDelay = 0.3f;
    float attackDelay = 0.5f;
    engine::Ref<engine::AudioClip> attackVoice;
};
