// PlayerProgress: the values of the player record (level, experience, hunted animals, the four
// attributes with their levels and prices, skills), as PlayerData holds them and PlayerRecord
// writes and reads them.
#pragma once

#include <string>
#include <vector>

struct PlayerProgress {
    struct Skill {
        int damagePercent = 0;
        float coolDownTime = 0.0f; // seconds
        bool unlock = false;       // bought
        friend bool operator==(const Skill&, const Skill&) = default;
    };

    // Declaration order is the order of the members in the file.
    std::string name;
    int playerLevel = 0;
    int currentXP = 0;
    int requiredXP = 0;
    int maxHuntAnimal = 0;
    int coinAgainstHealth = 0;
    int currHealthCount = 0;
    int maxHealth = 0;
    int coinAgainstDefence = 0;
    int currDefenceCount = 0;
    float maxDefence = 0.0f;
    int coinAgainstAttack = 0;
    int currAttackCount = 0;
    int maxDamage = 0;
    int coinAgainstSpeed = 0;
    int currSpeedCount = 0;
    float maxMovementSpeed = 0.0f;
    float maxAttackSpeed = 0.0f;
    std::vector<Skill> skills;
    friend bool operator==(const PlayerProgress&, const PlayerProgress&) = default;
};
