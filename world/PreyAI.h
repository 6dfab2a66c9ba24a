// PreyAI: makes a hunted animal behave as prey. Beside SimpleAI's strolling it watches for the
// predator: noticed within a radius that is smaller while the predator walks than while it runs
// (or when struck), a timid animal flees away from it on the navmesh at its run speed and calms
// down once out of sight, when SimpleAI takes over again; a fierce one turns and strikes instead,
// through both of the player's health paths.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

class PreyAI final : public engine::Behaviour {
    KES_COMPONENT(PreyAI, engine::Behaviour)
public:
    enum class State { Calm, Flee, Fight };

    std::string playerTag = "Player";
    float noticeWalkRadius = 3.0f;
    float noticeRunRadius = 15.0f;
    float sightRadius = 30.0f;
    float runSpeed = 8.0f;
    // Seconds of flight before it may calm down; after them, still seen, it flees tired (slower).
    float fleeTime = 5.0f;
    // How far ahead each leg of the flight is planned.
    float fleeStep = 14.0f;
    bool fierce = false;
    int strikeDamage = 5;
    float strikeDelay = 1.2f;
    float strikeRange = 2.4f;

    State state() const { return state_; }
    int strikesDealt() const { return strikes_; }
    // The radius the predator is noticed within, as it moves now.
    float NoticeRadius(bool predatorRunning) const {
        return predatorRunning ? noticeRunRadius : noticeWalkRadius;
    }

    void Start() override;
    void Update() override;
    // The predator is noticed now (seen, heard, or it struck): flee or fight.
    void Alarm();

private:
    void Flee(const engine::Vector3& from, float now);
    void Fight(engine::GameObject* player, float distance, float now);
    void CalmDown();
    void Strike(engine::GameObject* player);
    void SetRunning(bool running);

    engine::Ref<engine::GameObject> player_;
    State state_ = State::Calm;
    float walkSpeed_ = 2.0f;
    float alarmedAt_ = 0.0f;
    float nextPlan_ = 0.0f;
    float nextStrike_ = 0.0f;
    float nextLook_ = 0.0f;
    int lastHealth_ = -1;
    int strikes_ = 0;
    engine::Vector3 fleeTarget_{0.0f};
};
