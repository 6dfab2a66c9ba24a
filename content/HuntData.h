// HuntData: the designer's values of the hunt itself (content/data/hunt.json): how each hunted
// species notices, flees or fights, how the creatures roam and strike, how a survival run grows,
// and where the upgrades stop paying.
#pragma once

#include "levels/SurvivalSettings.h"
#include "upgrades/UpgradeEffects.h"

#include <string>
#include <vector>

namespace content {

struct PreySpecies {
    std::string name;
    int health = 50;
    // Strolling speed, and the speed it flees (or charges) at.
    float walkSpeed = 2.0f;
    float runSpeed = 8.0f;
    // The predator is noticed this near while it stalks (or stands still), walks and runs; the
    // stalk radius is inside the bite's reach, the walk radius outside it.
    float noticeStalk = 2.0f;
    float noticeWalk = 5.0f;
    float noticeRun = 15.0f;
    // Seconds a stalker inside the stalk radius goes unnoticed: the moment its lunge has to land.
    float stalkReaction = 0.35f;
    // Farther than this the predator is out of sight.
    float sight = 30.0f;
    // Seconds it keeps fleeing before it may calm down.
    float fleeTime = 5.0f;
    // Seconds of flight at full speed before it tires; tired, it trots at `trotSpeed` and gets
    // its breath back at `recovery` seconds of burst per second, bolting again once half is back.
    float stamina = 3.0f;
    float trotSpeed = 4.5f;
    float recovery = 0.5f;
    // Fierce species turn and strike instead of fleeing.
    bool fierce = false;
    int strikeDamage = 0;
    float strikeDelay = 1.2f;
};

struct CreatureSettings {
    int health = 150;
    int defence = 5;
    float noticeRadius = 22.0f;
    float loseRadius = 40.0f;
    int strikeDamage = 3;
    float attackDelay = 1.2f;
    float wanderSpeed = 1.6f;
    float chaseSpeed = 5.0f;
    // How far past its wander area it chases the player before it gives up and goes home, at
    // `returnSpeed`.
    float chaseRange = 20.0f;
    float returnSpeed = 3.5f;
    // Share of the way to the player its roaming centre moves at every wander step, in a mission.
    float roamTowardPlayer = 0.35f;
};

// The player's animal on the hunt: its stalking gait, its breath for running, and its bite's lunge.
struct HunterSettings {
    // Speed of the stalk, and how far a stick is tilted at most to stalk without the button.
    float stalkSpeed = 3.0f;
    float stalkTilt = 0.5f;
    // Seconds of running on a full breath, and seconds of breath back per second walking or standing.
    float stamina = 6.0f;
    float staminaRecovery = 1.5f;
    // A bite seeks the nearest hunted or hostile animal this near (centre to centre) inside a cone
    // of this half-angle (degrees) ahead, turns to face it and lunges up to `lungeDistance` toward it.
    float biteReach = 3.2f;
    float lungeCone = 50.0f;
    float lungeDistance = 1.6f;
    float lungeSpeed = 10.0f;
    // A bite on an animal that has not noticed the hunter deals this many times the damage.
    float ambushDamage = 3.0f;
};

struct HuntData {
    std::vector<PreySpecies> prey;
    CreatureSettings creature;
    HunterSettings hunter;
    SurvivalSettings survival;
    UpgradeLimits upgrades;

    // The species named `name`, or null.
    const PreySpecies* Species(const std::string& name) const {
        for (const PreySpecies& s : prey)
            if (s.name == name) return &s;
        return nullptr;
    }
};

} // namespace content
