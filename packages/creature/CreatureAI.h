// CreatureAI: a creature that idles and wanders near home (a home that may drift toward the
// player), notices the player within a radius,
// chases it on the navmesh and strikes it every attack delay, and gives up when the player gets
// away, or when the chase has drawn it its chase range past its wander area: then it goes home,
// heeding nothing until it is back. Strikes reach the player's health as the message
// "DamagePlayer" and through PlayerHealth.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace creature {

class CreatureAI final : public engine::Behaviour {
    KES_COMPONENT(CreatureAI, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    enum class Mode { Idle, Wander, Chase, Attack, Return };

    // Raised with the creature's object when it dies (its status sends "CreatureDied"); whoever
    // placed the creature takes it off its books. The dead creature's object is then destroyed.
    static inline engine::Event<engine::GameObject*> onDeath;

    std::string playerTag = "Player";
    float noticeRadius = 22.0f;
    // Beyond this the chase is given up.
    float loseRadius = 40.0f;
    float attackRange = 2.6f;
    float attackDelay = 1.2f;
    int strikeDamage = 3;
    float wanderRadius = 12.0f;
    float wanderSpeed = 1.6f;
    float chaseSpeed = 5.0f;
    // How far past its wander area (wanderRadius about home, to the corner) it chases the player
    // before it gives up and goes home at `returnSpeed`; 0: as long as the player is in reach.
    float chaseRange = 0.0f;
    float returnSpeed = 3.5f;
    // Share of the way to the player that the roaming centre moves at each wander step (0: it
    // keeps to its home), so creatures drift toward where the player hunts.
    float roamTowardPlayer = 0.0f;

    Mode mode() const { return mode_; }
    int strikesDealt() const { return strikes_; }
    // The farthest its wanders go from home, and the farthest it chases (0: no limit).
    float WanderReach() const { return wanderRadius * 1.41421356f; }
    float LeashRadius() const { return chaseRange > 0.0f ? WanderReach() + chaseRange : 0.0f; }

    void Start() override;
    // A creature handed out again (pooled) makes its new place its home.
    void OnEnable() override;
    void Update() override;
    void CreatureDied();

private:
    void StrikePlayer(engine::GameObject* player);
    void SetMoving(bool moving);
    // Past its leash: give up the chase and head home.
    bool Leashed(const engine::Vector3& at, float now);
    void GoHome(const engine::Vector3& at, float now);

    engine::Ref<engine::GameObject> player_;
    engine::Vector3 home_{0.0f};

public:
    engine::Vector3 home() const { return home_; }

private:
    Mode mode_ = Mode::Idle;
    float nextThink_ = 0.0f;
    float nextStrike_ = 0.0f;
    float nextLook_ = 0.0f;
    float returnBy_ = 0.0f;
    int strikes_ = 0;
};

} // namespace creature
