// AnimatorDriver: plays a character's animations by name on the animator of its model (the
// object's own animator, else the first one below it): movement speed, attacks and skills.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
}

namespace rpg {

class AnimatorDriver final : public engine::Behaviour {
    KES_COMPONENT(AnimatorDriver, engine::Behaviour)
public:
    // The object whose animator is driven; this object when unset.
    engine::Ref<engine::GameObject> model;

    engine::Animator* animator() const;
    // Plays the state `name` at once on the base layer, as an attack; false without it.
    bool PlayAttackAnimation(const std::string& name);
    // Sets a trigger, when the animator has it.
    void Trigger(const std::string& name);
    void SetSpeed(float speed);
    void SetBool(const std::string& name, bool value);
};

} // namespace rpg
