// HealthBarC: the player's health, mana and experience bars with the level and the health and
// mana numbers, drawn with the immediate-mode GUI at fixed places.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/GUIStyle.h"

#include <glm/glm.hpp>

#include <string>

class HealthBarC final : public engine::Behaviour {
    KES_COMPONENT(HealthBarC, engine::Behaviour)
public:
    // Texture names.
    std::string maxHpBar, hpBar, mpBar, expBar;
    glm::vec2 maxHpBarPosition{20.0f, 20.0f};
    glm::vec2 hpBarPosition{152.0f, 48.0f};
    glm::vec2 mpBarPosition{152.0f, 71.0f};
    glm::vec2 expBarPosition{152.0f, 94.0f};
    glm::vec2 levelPosition{24.0f, 86.0f};
    int maxHpBarWidth = 310;
    int maxHpBarHeigh = 115;
    int barHeight = 19;
    int expBarHeight = 8;
    engine::GUIStyle textStyle;
    engine::GUIStyle hpTextStyle;
    float barMultiply = 1.6f;
    engine::Ref<engine::GameObject> player;

    void Awake() override;
    void OnGUI() override;

private:
    float hptext = 100.0f;
};
