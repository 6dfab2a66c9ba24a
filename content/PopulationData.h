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
        std::vector<Biome> biomes;
    };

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
