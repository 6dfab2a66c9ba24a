// PreyAI: makes a hunted animal behave as prey. Beside SimpleAI's strolling it watches for the
// predator: noticed within a radius that grows from a stalk (or standing still) to a walk to a run
// (or at once when struck), a timid animal flees away from it on the navmesh, bolting at its run
// speed while its breath lasts, then trotting until half of it is back, and calms down once out of
// sight, when SimpleAI takes over again; a fierce one turns and strikes instead, through both of
// the player's health paths. Given a chase range, a fierce one follows the predator only that far
// past its wander area, then gives up and trots back to its wander centre, heeding nothing on the
// way, and strolls there again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "packages/animal/AnimalController.h"
#include "packages/animal/Quarry.h"

#include <string>

class PreyAI final : public engine::Behaviour, public animal::Quarry {
    KES_COMPONENT(PreyAI, engine::Behaviour)
public:
    enum class State { Calm, Flee, Fight, Return };
    using Gait = animal::AnimalController::Gait;

    std::string playerTag = "Player";
    // One of the mission's hunted animals (counted, marked on the HUD and the minimap); the
    // population's wildlife is not.
    bool missionAnimal = false;
    float noticeStalkRadius = 2.0f;
    float noticeWalkRadius = 5.0f;
    float noticeRunRadius = 15.0f;
    // A quiet predator (stalking or standing) inside the stalk radius is noticed only after it has
    // been there this long: the moment a stalker's lunge has to land.
    float stalkReaction = 0.35f;
    float sightRadius = 30.0f;
    float runSpeed = 8.0f;
    // Seconds of flight before it may calm down once out of sight.
    float fleeTime = 5.0f;
    // Seconds of bolting at `runSpeed` on a full breath; out of breath it trots at `trotSpeed`,
    // getting back `recovery` seconds of breath per second, and bolts again once half is back.
    float stamina = 3.0f;
    float trotSpeed = 4.5f;
    float recovery = 0.5f;
    // How far ahead each leg of the flight is planned.
    float fleeStep = 14.0f;
    bool fierce = false;
    int strikeDamage = 5;
    float strikeDelay = 1.2f;
    float strikeRange = 2.4f;
    // How far past its wander area (SimpleAI's, widened by its herd's cohesion) a fierce animal
    // follows the predator before it gives up and goes home; 0: as long as it sees it.
    float chaseRange = 0.0f;

    State state() const { return state_; }
    int strikesDealt() const { return strikes_; }
    // The radius the predator is noticed within, as it moves now.
    float NoticeRadius(Gait gait) const {
        switch (gait) {
        case Gait::Still:
        case Gait::Stalk:
            return noticeStalkRadius;
        case Gait::Walk:
            return noticeWalkRadius;
        case Gait::Run:
            return noticeRunRadius;
        }
        return noticeWalkRadius;
    }
    float NoticeRadius(bool predatorRunning) const {
        return NoticeRadius(predatorRunning ? Gait::Run : Gait::Walk);
    }
    bool HasNoticed() const override { return state_ != State::Calm; }
    // Seconds of bolting left, whether it is out of breath (trotting), and how many times it has
    // been noticed and has fled since it appeared.
    float breath() const { return breath_ < 0.0f ? stamina : breath_; }
    bool isWinded() const { return winded_; }
    int alarms() const { return alarms_; }
    // Where it strolls around (SimpleAI's start point; its own position without one), how far from
    // there its strolls reach, and the farthest it follows the predator (0: no limit).
    engine::Vector3 WanderCentre() const;
    float WanderReach() const;
    float LeashRadius() const;

    void Start() override;
    // Taken out of the world (the pool, a node hiding its group) it calms down: handed out again it
    // starts calm, strolling.
    void OnDisable() override;
    void Update() override;
    // The predator is noticed now (seen, heard, or it struck): flee or fight.
    void Alarm();

private:
    void Flee(const engine::Vector3& from, float now);
    void FollowBreath(float dt);
    void Fight(engine::GameObject* player, float distance, float now);
    void CalmDown();
    void GiveUp(float now);
    void GoHome(float now);
    void Strike(engine::GameObject* player);
    void SetRunning(bool running);

    engine::Ref<engine::GameObject> player_;
    State state_ = State::Calm;
    float walkSpeed_ = 2.0f;
    float alarmedAt_ = 0.0f;
    float sensedAt_ = -1.0f;
    float nextPlan_ = 0.0f;
    float nextStrike_ = 0.0f;
    float nextLook_ = 0.0f;
    float returnBy_ = 0.0f;
    int lastHealth_ = -1;
    int strikes_ = 0;
    int alarms_ = 0;
    float breath_ = -1.0f; // full on the first frame
    bool winded_ = false;
    engine::Vector3 fleeTarget_{0.0f};
};
