/*
 * Runs a monster as a small state machine, decided afresh each frame. Update first checks whether
 * the monster itself is held, then keeps or replaces target_, and last attacks or chases by
 * distance. Each branch sets mode_, and those that stand still also give the animator speed 0.
 */
#include "packages/rpg/MonsterAI.h"

#include "engine/runtime/Time.h"
#include "packages/rpg/AnimatorDriver.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/Sides.h"
#include "packages/rpg/Steering.h"

using namespace engine;

namespace rpg {

GameObject* MonsterAI::FindTarget() const {
    GameObject* best = nullptr;
    // Starting at the notice radius makes one comparison do both jobs: it rejects candidates too
    // far away and keeps the nearest.
    float bestDistance = noticeRadius;
    const Vector3 at = transform()->position();
    for (const std::string* tag : {&kPlayerTag, &kAllyTag}) {
        for (GameObject* candidate : GameObject::FindGameObjectsWithTag(*tag)) {
            Combatant* c = Combatant::Of(candidate);
            if (!c || c->IsDead()) continue;
            const float d = Steering::FlatDistance(at, candidate->transform()->position());
            if (d <= bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
    }
    return best;
}

void MonsterAI::Update() {
    Combatant* self = Combatant::Of(gameObject());
    auto* driver = GetComponent<AnimatorDriver>();
    // Comes before the target logic, so target_ survives a freeze and the chase can resume
    // afterwards.
    if (self && (self->IsDead() || self->IsFrozen())) {
        mode_ = Mode::Held;
        Steering::Stop(*gameObject());
        if (driver) driver->SetSpeed(0.0f);
        return;
    }
    GameObject* target = target_.get();
    if (target) {
        Combatant* c = Combatant::Of(target);
        // The lose radius is wider than the notice radius by default, so a monster does not
        // flicker at the edge: at distance 20 a target already held is kept (limit 24), but a new
        // one is not noticed (limit 14).
        const bool gone =
            !target->activeInHierarchy() || !c || c->IsDead() ||
            Steering::FlatDistance(transform()->position(), target->transform()->position()) > loseRadius;
        if (gone) target_ = target = nullptr;
    }
    // A target dropped just above can be replaced in the same frame.
    if (!target) target_ = target = FindTarget();
    if (!target) {
        // Stops the steering once, on the change to Idle, not on each idle frame.
        if (mode_ != Mode::Idle) Steering::Stop(*gameObject());
        mode_ = Mode::Idle;
        if (driver) driver->SetSpeed(0.0f);
        return;
    }
    const Vector3 there = target->transform()->position();
    const float distance = Steering::FlatDistance(transform()->position(), there);
    if (distance <= attackRange) {
        mode_ = Mode::Attack;
        Steering::Stop(*gameObject());
        Steering::Face(*gameObject(), there);
        if (driver) driver->SetSpeed(0.0f);
        // Called on each frame in reach; no attack timer is kept here.
        if (auto* attack = GetComponent<CharacterAttack>()) attack->Attack();
        return;
    }
    mode_ = Mode::Chase;
    const float now = Time::time();
    const bool repath = now >= nextRepath_;
    // Steering runs each frame, but a new path is asked for at most every 0.25 seconds.
    if (repath) nextRepath_ = now + 0.25f;
    Steering::Towards(*gameObject(), there, chaseSpeed, Time::deltaTime(), repath);
    if (driver) driver->SetSpeed(chaseSpeed);
}

} // namespace rpg
