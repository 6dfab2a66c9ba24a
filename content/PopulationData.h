// PopulationData: the population settings of content/data/population.json: the spawnable records
// (template, group sizes, caps, height rules, rarity) and, per scene, the system's settings with
// its biomes (ground layers, odds, generation types, record lists by name).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace content {

struct PopulationData {
    struct Record {
        std::string name; // also the ObjectName given to copies
        std::string SpawnID;
        std::string templateName;
        float SpawnYOffset = 0.0f;
        int MinSpawnHeight = 0;
        int MaxSpawnHeight = 1;
        int GroupSpawnRadius = 50;
        int MinGroupAmount = 1;
        int MaxGroupAmount = 3;
        int MaxPopulation = 5;
        int MinSpawnElevation = 0;
        int MaxSpawnElevation = 1000;
        int GroupSpawning = 1; // YesNoEnum
        int Rarity = 0;        // RarityEnum
        int HeightType = 1;    // HeightTypeEnum
    };
    struct Biome {
        std::string name;
        std::vector<std::string> layers; // ground layer names of the generated terrain
        int WildlifeOdds = 75, CreaturesOdds = 20, NPCOdds = 5;
        int WildlifeGenerationType = 1, CreaturesGenerationType = 1, NPCGenerationType = 1;
        std::vector<std::string> wildlife, creatures, npcs; // record names
    };
    struct Population {
        int TerrainType = 0;
        int SpawnType = 0;
        int UseLayerDetection = 1;
        int UseSpawnIDs = 1;
        int StartingAIAmount = 10;
        int m_MaxObjectsToSpawn = 20;
        int m_MinRadius = 150;
        int m_MaxRadius = 300;
        float m_DespawnRadius = 450.0f;
        float m_UpdateTickFrequency = 1.0f;
        int minSteepness = 0;
        int maxSteepness = 40;
        int AILayerMaskDectectionDistance = 100;
        int SpawnNodeDeactivateDistance = 300;
        float SpawnNodeUpdateFrequency = 1.0f;
        // The scene's sight, chosen with the radii: the fog's density (squared exponential) and the
        // main camera's draw distance. The check refuses settings under which the player would see
        // objects appear or vanish.
        float fogDensity = 0.006f;
        float drawDistance = 1000.0f;
        // Whether the player may hunt the wildlife here (tagged "Enemy"; otherwise "AI", which the
        // click removal looks for).
        bool wildlifeHuntable = false;
        std::vector<Biome> biomes;
    };
    // How the birds fly: a height band over the ground, circling, gliding down and climbing back,
    // and now and then a swoop to the ground or a rest on it.
    struct Flight {
        float minHeight = 10.0f, maxHeight = 30.0f;
        float speed = 9.0f;
        float circleRadius = 18.0f;
        float climbRate = 2.5f, sinkRate = 1.0f;
        // How far the circle's centre may drift from where the bird was placed.
        float roam = 30.0f;
        // Seconds between two choices of what to do next.
        float decideMin = 6.0f, decideMax = 14.0f;
        float swoopChance = 0.3f, landChance = 0.15f;
        float swoopSpeed = 16.0f;
        float perchMin = 4.0f, perchMax = 9.0f;
        // A bird on the ground takes off when the predator comes this near.
        float startle = 14.0f;
    };
    // How the fish swim: below the surface and above the bed, around where they were placed.
    struct Swim {
        float speed = 1.6f, dartSpeed = 5.0f;
        float minDepth = 0.35f, bedClearance = 0.25f;
        float roam = 10.0f;
        float pauseMin = 0.5f, pauseMax = 3.0f;
        // A fish darts off when the predator comes this near.
        float startle = 6.0f;
    };
    // How a group placed together keeps together.
    struct Herd {
        // Followers take destinations within this of the leader's.
        float cohesion = 6.0f;
        // Seconds a follower may lag behind the leader setting off, or behind a mate taking alarm.
        float followDelay = 2.5f;
        float alarmDelay = 0.6f;
    };

    Flight flight;
    Swim swim;
    Herd herd;
    // Experience a kill of population wildlife pays the hunter in the free-roam worlds.
    int huntExperience = 10;
    // How far past its wander area a fierce animal of the population follows the predator before it
    // gives up and goes home (0: as long as it sees it).
    float chaseRange = 20.0f;
    // The hunt data's species (content/data/hunt.json) whose wits each wildlife template has.
    std::map<std::string, std::string> prey;

    std::vector<Record> records;
    std::map<std::string, Population> scenes; // by scene name

    const Record* FindRecord(const std::string& name) const;
    const Population* ForScene(const std::string& scene) const;

    // Reads and checks the file; on the first problem false with `error` set to
    // "<file>: <field>: <what is wrong>".
    static bool Read(const std::filesystem::path& file, PopulationData& out, std::string* error);
    // The same, from text (the file name is only used in messages).
    static bool Parse(const std::string& text, const std::string& fileName, PopulationData& out,
                      std::string* error);
};

} // namespace content
