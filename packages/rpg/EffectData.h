// EffectData: one entry of a timed effect list: what to show, when, and where relative to its owner.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace rpg {

struct EffectData {
    bool m_bFoldoutOpen = true;
    float m_fTimeSec = 0.0f;
    engine::Ref<engine::GameObject> m_goEffect;
    bool m_bTransformFoldout = true;
    glm::vec3 m_goPos{0.0f};
    glm::vec3 m_goRotation{0.0f};
    glm::vec3 m_goScale{1.0f};
    bool m_bSortingFoldout = true;
    int m_SortingLayerID = 0;
    int m_SortingOrder = 0;
};

} // namespace rpg
