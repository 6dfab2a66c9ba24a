#include "packages/rpg/AnimatorDriver.h"

#include "engine/anim/Animator.h"

using namespace engine;

namespace rpg {

Animator* AnimatorDriver::animator() const {
    GameObject* go = model ? model.get() : gameObject();
    if (auto* a = go->GetComponent<Animator>()) return a;
    return go->GetComponentInChildren<Animator>();
}

bool AnimatorDriver::PlayAttackAnimation(const std::string& name) {
    Animator* a = animator();
    if (!a || name.empty()) return false;
    a->Play(name, 0, 0.0f);
    return a->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void AnimatorDriver::Trigger(const std::string& name) {
    if (Animator* a = animator(); a && !name.empty() && a->HasParameter(name)) a->SetTrigger(name);
}

void AnimatorDriver::SetSpeed(float speed) {
    if (Animator* a = animator(); a && a->HasParameter("Speed")) a->SetFloat("Speed", speed);
}

void AnimatorDriver::SetBool(const std::string& name, bool value) {
    if (Animator* a = animator(); a && a->HasParameter(name)) a->SetBool(name, value);
}

} // namespace rpg
