/*
 * Runs a companion through a fixed order of cases each frame: master gone, itself dead or frozen,
 * a target to fight, and otherwise following. A target is kept until it dies or goes inactive, and
 * only then does ChooseTarget look for another. Movement goes through Steering, and blows go
 * through the companion's own CharacterAttack.
 */
#include "packages/rpg/CompanionAI.h"

#include "engine/runtime/Time.h"
#include "packages/rpg/AnimatorDriver.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/MonsterAI.h"
#include "packages/rpg/Sides.h"
#include "packages/rpg/Steering.h"

using namespace engine;

namespace rpg {

namespace {
// Accepts null. An object without an enabled Combatant counts as not alive, so it cannot become a
// target.
bool Alive(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    Combatant* c = Combatant::Of(go);
    return c && !c->IsDead();
}
} // namespace

// Needs a valid master, which Update checks first. The master's last struck opponent takes
// priority over any hunting monster. Range is measured from the master, but among hunters the one
// nearest the companion wins.
GameObject* CompanionAI::ChooseTarget() const {
    const Vector3 home = master->position();
    auto near = [&](GameObject* go) {
        return Steering::FlatDistance(home, go->transform()->position()) <= guardRadius;
    };
    if (auto* attack = master->gameObject()->GetComponent<CharacterAttack>()) {
        GameObject* fought = attack->lastTarget();
        if (Alive(fought) && Sides::Opposes(kAllyTag, fought) && near(fought)) return fought;
    }
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag(kEnemyTag)) {
        if (!Alive(enemy) || !near(enemy)) continue;
        auto* ai = enemy->GetComponent<MonsterAI>();
        GameObject* hunted = ai ? ai->target() : nullptr;
        // Enemies without a MonsterAI, or hunting nobody, are left alone here.
        if (hunted != master->gameObject() && hunted != gameObject()) continue;
        const float d = Steering::FlatDistance(transform()->position(), enemy->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

void CompanionAI::Update() {
    Combatant* self = Combatant::Of(gameObject());
    if (!master || !master->gameObject()->activeInHierarchy()) {
        // This branch runs every frame while the master is gone, so Death is called only on a
        // companion still living.
        if (self && !self->IsDead()) self->Death();
        return;
    }
    auto* driver = GetComponent<AnimatorDriver>();
    if (self && (self->IsDead() || self->IsFrozen())) {
        Steering::Stop(*gameObject());
        if (driver) driver->SetSpeed(0.0f);
        return;
    }
    if (!Alive(target_.get())) target_ = nullptr;
    if (!target_) target_ = ChooseTarget();
    const float now = Time::time();
    // Asks for a new path at most every 0.25 seconds while movement itself runs each frame.
    // Chasing and following share the timer.
    const bool repath = now >= nextRepath_;
    if (repath) nextRepath_ = now + 0.25f;
    if (GameObject* target = target_.get()) {
        const Vector3 there = target->transform()->position();
        if (Steering::FlatDistance(transform()->position(), there) <= attackRange) {
            Steering::Stop(*gameObject());
            Steering::Face(*gameObject(), there);
            if (driver) driver->SetSpeed(0.0f);
            // Called every frame in range; Attack itself refuses until attackSpeed has passed.
            if (auto* attack = GetComponent<CharacterAttack>()) attack->Attack();
        } else {
            Steering::Towards(*gameObject(), there, speed, Time::deltaTime(), repath);
            if (driver) driver->SetSpeed(speed);
        }
        return;
    }
    const Vector3 home = master->position();
    // The spot aimed for lies inside this distance, so the companion can settle: at 2.5 it is 1.5
    // behind and 1.5 to the right, about 2.1 away.
    if (Steering::FlatDistance(transform()->position(), home) > followDistance) {
        // Beside the master rather than on it.
        Steering::Towards(*gameObject(),
                          home - master->forward() * followDistance * 0.6f +
                              master->right() * followDistance * 0.6f,
                          speed, Time::deltaTime(), repath);
        if (driver) driver->SetSpeed(speed);
    } else {
        Steering::Stop(*gameObject());
        if (driver) driver->SetSpeed(0.0f);
    }
}

} // namespace rpg
