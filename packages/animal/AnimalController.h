// AnimalController: moves and animates the player's animal in third person: stalk (held, or a small
// stick tilt), walk, run with Shift on a breath that runs out, jump, turning smoothly towards the
// way it goes and keeping the line a held key points along; the bite on left mouse, J or the touch
// button, which lunges at the nearest animal ahead and lands through the attack zone in front of
// it; the fire attack on F with its three moments; and the death state.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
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
    // How it moves now: the prey notice each from a different distance.
    enum class Gait { Still, Stalk, Walk, Run };

    static void RegisterMethods(engine::MethodTable& table);
    // Idle, walk, run, bite, fire and death of the animal rigs, switched by "Speed", "Attack" and
    // "Fire".
    static std::shared_ptr<const engine::AnimatorController> DefaultAnimator();

    float walkSpeed = 5.0f;
    float runSpeed = 10.0f;
    float jumpSpeed = 7.5f;
    float gravity = 22.0f;
    float stalkSpeed = 3.0f;
    // A stick tilted this far or less stalks without the stalk button.
    float stalkTilt = 0.5f;
    // Fastest turn (degrees per second), and how quickly the heading closes on the wanted one
    // (per second): a big turn starts at full rate and eases out, without a snap.
    float turnSpeed = 540.0f;
    float turnSharpness = 12.0f;
    // Seconds of running on a full breath, seconds of breath back per second walking or standing,
    // and the share of a full breath an exhausted animal needs before it runs again.
    float stamina = 6.0f;
    float staminaRecovery = 1.5f;
    float staminaRestart = 0.3f;
    // Damage of one bite, and the extra hit each bite adds while the fire attack is on.
    int attackDamage = 20;
    int fireDamage = 80;
    // Seconds between two bites, and from the start of a bite to the moment it lands.
    float attackInterval = 0.7f;
    float strikeDelay = 0.2f;
    // The lunge of a bite: at the nearest target this near (centre to centre) inside a cone of
    // `lungeCone` degrees either side of its facing, up to `lungeDistance` at `lungeSpeed`, stopping
    // `lungeStop` short of it, where the attack zone holds it.
    float biteReach = 3.2f;
    float lungeCone = 50.0f;
    float lungeDistance = 1.6f;
    float lungeSpeed = 10.0f;
    float lungeStop = 1.1f;
    // Times the damage of a bite on a quarry that has not noticed the hunter.
    float ambushDamage = 3.0f;
    // The view's shake when a bite lands (units), and the sounds of a landed and a missed bite.
    float hitShake = 0.18f;
    engine::Ref<engine::AudioSource> hitSound;
    engine::Ref<engine::AudioSource> missSound;
    // Moments of the fire attack after it starts: flame, blast (which strikes), end.
    float fireStartAt = 0.15f;
    float fireBlastAt = 0.6f;
    float fireEndAt = 1.4f;
    // Movement is relative to this heading (the camera); the main camera when unset.
    engine::Ref<engine::Transform> view;
    engine::Ref<AnimalAttackZone> attackZone;
    // Whether the fire attack's extra damage applies now; set by the game.
    std::function<bool()> fireActive;
    // Whether text or a popup covers the world now: bite, fire and stalk do nothing then.
    std::function<bool()> playBlocked;

    // A bite has started (its sound plays now) and the fire attack was asked for.
    engine::Event<> onAttack;
    engine::Event<> onFireRequested;
    // A bite's moment came and it struck nothing, or struck this many.
    engine::Event<> onMiss;
    engine::Event<int> onHit;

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
    bool isRunning() const { return gait_ == Gait::Run; }
    Gait gait() const { return gait_; }
    int strikes() const { return strikes_; }
    // Bites started, and bites that struck something.
    int bites() const { return bites_; }
    int bitesLanded() const { return landed_; }
    // Seconds of running left, as a share of a full breath; out of breath it walks until it is back.
    float breath() const { return breath_; }
    float breathShare() const { return stamina > 0.0f ? breath_ / stamina : 0.0f; }
    bool isExhausted() const { return exhausted_; }
    bool isLunging() const { return lunging_; }
    // The view heading (degrees) the input is read against while it keeps its direction, and
    // whether there is one (the input is held).
    float moveBasisYaw() const { return latchedYaw_; }
    bool hasMoveBasis() const { return latched_; }
    bool PlayBlocked() const { return playBlocked && playBlocked(); }
    // What a bite started now would lunge at: the nearest active object tagged as the attack zone's
    // target, with something to strike, within `biteReach` and the cone ahead; null if none.
    engine::GameObject* LungeTarget() const;

private:
    engine::Routine StrikeLater(int bonusPercent);
    engine::Routine FireSequence();
    void Move(float dt);
    void Lunge(float dt);
    void TurnToward(float yawDegrees, float dt, float sharpness);
    void FollowBreath(float dt);
    bool PointerOverUi() const;

    float verticalSpeed_ = 0.0f;
    float speed_ = 0.0f;
    Gait gait_ = Gait::Still;
    float breath_ = -1.0f; // full on the first frame
    bool exhausted_ = false;
    // The view heading that movement is read against, kept while the input points the same way,
    // so the camera swinging behind the animal does not drag its line round.
    bool latched_ = false;
    glm::vec2 latchedInput_{0.0f};
    float latchedYaw_ = 0.0f;
    bool lunging_ = false;
    float lungeLeft_ = 0.0f;
    float lungeUntil_ = 0.0f;
    engine::Ref<engine::GameObject> lungeTarget_;
    int bites_ = 0;
    int landed_ = 0;
    float nextAttack_ = 0.0f;
    bool dead_ = false;
    bool firing_ = false;
    int strikes_ = 0;
};

} // namespace animal
