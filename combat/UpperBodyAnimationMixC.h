// UpperBodyAnimationMixC: limits the listed legacy clips of a model to its upper body (a bone and
// everything below it), so they play over the legs' own clips.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class UpperBodyAnimationMixC final : public engine::Behaviour {
    KES_COMPONENT(UpperBodyAnimationMixC, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> mainModel;
    engine::Ref<engine::Transform> upperBody;
    // Clip names; the list ends at the first empty one.
    std::vector<std::string> animationFile = std::vector<std::string>(1);

    void Start() override;
};
