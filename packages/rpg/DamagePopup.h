// DamagePopup: the text of a hit ("Evaded", "Guard", a number) floating up over where it landed
// for a moment, drawn with the immediate-mode GUI where the main camera sees that point. A hit's
// number is coloured by who was hurt (the player red, a companion blue, a monster yellow) and drawn
// larger the bigger a share of the victim's health it took.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <string>

namespace rpg {

class DamagePopup final : public engine::Behaviour {
    KES_COMPONENT(DamagePopup, engine::Behaviour)
public:
    std::string text;
    glm::vec4 color{1.0f, 0.92f, 0.35f, 1.0f};
    float lifetime = 0.9f;
    // World units per second upwards.
    float rise = 1.5f;
    int fontSize = 22;

    // A popup object showing `text` at `position`.
    static DamagePopup* Show(const std::string& text, const engine::Vector3& position,
                             glm::vec4 color = glm::vec4(1.0f, 0.92f, 0.35f, 1.0f));
    // The popup of a hit on `target` whose result was `shown`, over it, in the colour of its side
    // and at the size of the hit.
    static DamagePopup* ForHit(const std::string& shown, const engine::GameObject* target);

    static constexpr glm::vec4 kPlayerHurt{1.0f, 0.32f, 0.26f, 1.0f};
    static constexpr glm::vec4 kAllyHurt{0.45f, 0.8f, 1.0f, 1.0f};
    static constexpr glm::vec4 kEnemyHurt{1.0f, 0.92f, 0.35f, 1.0f};
    static constexpr glm::vec4 kNoHarm{0.9f, 0.9f, 0.9f, 1.0f}; // "Guard", "Evaded", "Invulnerable"
    // The colour for a hit on `target` and the font size for `damage` of `maxHealth`.
    static glm::vec4 ColorFor(const std::string& shown, const engine::GameObject* target);
    static int SizeFor(int damage, int maxHealth);

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    float age_ = 0.0f;
};

} // namespace rpg
