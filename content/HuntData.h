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
    // The predator is noticed this near while it walks (creeps) and while it runs.
    float noticeWalk = 3.0f;
    float noticeRun = 15.0f;
    // Farther than this the predator is out of sight.
    float sight = 30.0f;
    // Seconds it keeps fleeing before it may calm down.
    float fleeTime = 5.0f;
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
    // Share of the way to the player its roaming centre moves at every wander step, in a mission.
    float roamTowardPlayer = 0.35f;
};

struct HuntData {
    std::vector<PreySpecies> prey;
    CreatureSettings creature;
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
