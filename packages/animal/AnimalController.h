// AnimalController: moves and animates the player's animal in third person: walk, run with Shift,
// jump, turning towards the way it goes; the bite on left mouse, J or the touch button through the
// attack zone in front of it; the fire attack on F with its three moments; and the death state.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>

namespace animal {

class AnimalAttackZone;

class AnimalController final : public engine::Behaviour {
    KES_COMPONENT(AnimalController, engine::Behaviour)
public:
    // The states ActivateState knows.
    enum State { kMoveState = 0, kAttackState = 1, kFireState = 2, kDeathState = 3 };

    static void RegisterMethods(engine::MethodTable& table);
    // Idle, walk, run, bite, fire and death of the animal rigs, switched by "Speed", "Attack" and
    // "Fire".
    static std::shared_ptr<const engine::AnimatorController> DefaultAnimator();

    float walkSpeed = 5.0f;
    float runSpeed = 10.0f;
    float jumpSpeed = 7.5f;
    float gravity = 22.0f;
    float turnSpeed = 540.0f;
    // Damage of one bite, and the extra hit each bite adds while the fire attack is on.
    int attackDamage = 20;
    int fireDamage = 80;
    // Seconds between two bites, and from the start of a bite to the moment it lands.
    float attackInterval = 0.7f;
    float strikeDelay = 0.2f;
    // Moments of the fire attack after it starts: flame, blast (which strikes), end.
    float fireStartAt = 0.15f;
    float fireBlastAt = 0.6f;
    float fireEndAt = 1.4f;
    // Movement is relative to this heading (the camera); the main camera when unset.
    engine::Ref<engine::Transform> view;
    engine::Ref<AnimalAttackZone> attackZone;
    // Whether the fire attack's extra damage applies now; set by the game.
    std::function<bool()> fireActive;

    // A bite has started (its sound plays now) and the fire attack was asked for.
    engine::Event<> onAttack;
    engine::Event<> onFireRequested;

    void Start() override;
    void Update() override;

    // Starts a bite unless the last one is too recent or the animal is dead.
    void Attack();
    // The same bite dealing `percent` more damage; false when no bite could start.
    bool AttackWithBonus(int percent);
    // Lands a bite on everything the attack zone holds now (`bonusPercent` more damage); returns
    // how many were struck.
    int Strike(int bonusPercent = 0);
    void ActivateState(int stateID);
    void OnStruck(int amount);
    bool isDead() const { return dead_; }
    bool isFiring() const { return firing_; }
    // The speed it moved at last frame, and whether that was faster than a walk (running).
    float moveSpeed() const { return speed_; }
    bool isRunning() const { return speed_ > walkSpeed * 1.05f; }
    int strikes() const { return strikes_; }

private:
    engine::Routine StrikeLater(int bonusPercent);
    engine::Routine FireSequence();
    void Move(float dt);
    bool PointerOverUi() const;

    float verticalSpeed_ = 0.0f;
    float speed_ = 0.0f;
    float nextAttack_ = 0.0f;
    bool dead_ = false;
    bool firing_ = false;
    int strikes_ = 0;
};

} // namespace animal
