// Bullet: the damage part of a projectile or skill object: how much it deals, of which element and
// kind, who fired it, what it shows on a hit, whether it explodes, and which ailment it inflicts.
// It strikes the opposing characters its trigger meets; the movers beside it handle flight,
// lifetime and walls.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "packages/rpg/AtkType.h"
#include "packages/rpg/BombHit.h"

#include <string>
#include <vector>

namespace rpg {

class Combatant;

class Bullet final : public engine::Behaviour {
    KES_COMPONENT(Bullet, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    int totalDamage = 10;
    // When an attack component fires it: the damage is this percent of the shooter's attack.
    int damagePercent = 100;
    int element = 0;
    AtkType atkType = AtkType::Physic;
    engine::Ref<engine::GameObject> shooter;
    std::string shooterTag = "Player";
    // Shown where a hit lands.
    engine::Ref<engine::GameObject> hitEffect;
    BombHit bombHitSetting;
    // Keeps flying through the characters it strikes (each is struck once).
    bool penetrate = false;
    // The ailment a hit inflicts, for how long (ticks for poison), and its chance in percent.
    Ailment inflict = Ailment::None;
    float inflictDuration = 3.0f;
    int inflictChance = 100;

    void OnTriggerEnter(engine::Collider* other) override;

    // Strikes one character: damage, pop-up, ailment. Returns the shown text.
    std::string HitTarget(Combatant& target, engine::GameObject* targetObject);
    // Shows the bomb effect here and strikes each opposing character within the bomb radius.
    void Explode();
    // Characters struck so far.
    int hits() const { return int(struck_.size()); }

private:
    bool exploded_ = false;
    std::vector<Combatant*> struck_;
};

} // namespace rpg
