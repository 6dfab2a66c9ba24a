/*
 * Passes animation requests by name to an animator looked up afresh on each call, so a change of
 * model takes effect at once. Requests without an animator, or for a parameter it lacks, do
 * nothing.
 */
#include "packages/rpg/AnimatorDriver.h"

#include "engine/anim/Animator.h"

using namespace engine;

namespace rpg {

Animator* AnimatorDriver::animator() const {
    GameObject* go = model ? model.get() : gameObject();
    if (auto* a = go->GetComponent<Animator>()) return a;
    return go->GetComponentInChildren<Animator>();
}

bool AnimatorDriver::PlayAttackAnimation(const std::string& key) {
    Animator* a = animator();
    if (!a || key.empty()) return false;
    a->Play(key, 0, 0.0f);
    // Success is read back from the base layer, which must now be in the requested state.
    return a->GetCurrentAnimatorStateInfo(0).IsName(key);
}

void AnimatorDriver::Trigger(const std::string& key) {
    if (Animator* a = animator(); a && !key.empty() && a->HasParameter(key)) a->SetTrigger(key);
}

void AnimatorDriver::SetSpeed(float speed) {
    if (Animator* a = animator(); a && a->HasParameter("Speed")) a->SetFloat("Speed", speed);
}

void AnimatorDriver::SetBool(const std::string& key, bool value) {
    if (Animator* a = animator(); a && a->HasParameter(key)) a->SetBool(key, value);
}

} // namespace rpg
