// A flat 400 x 400 terrain on the ground layer whose left half (x < 200) is layer 0 and right half
// layer 1, a player at its middle, a plain template to spawn, and a population system set up in
// an inactive object so each test chooses its settings before it starts.
#pragma once

#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainFactory.h"
#include "tests/GameFixture.h"
#include "world/QuorlObject.h"
#include "world/QuorlSystem.h"

#include <memory>
#include <string>
#include <vector>

// Builds the small world the pool, population and walker tests share. SetUp loads an empty scene,
// registers the animal template and marks the log. A population test then makes the ground, a
// player and some records, hands the records to biomes on a system whose object is still inactive,
// changes the settings it cares about and calls Start. The fixture owns the records and gives out
// plain pointers to them, so they stay usable until TearDown clears the list.
class PopulationFixture : public GameFixture {
protected:
    using QuorlSystem = Quorl::QuorlSystem;
    using QuorlObject = Quorl::Utility::QuorlObject;
    static constexpr int kGround = 8;

    void SetUp() override {
        GameFixture::SetUp();
        engine->RegisterScene({"PopulationTest", -1, nullptr, [](engine::Scene&, std::any&) {}});
        engine->LoadSceneNow("PopulationTest");
        engine->RegisterTemplate("Test Animal", [] {
            engine::GameObject* go = engine::GameObject::Create("Test Animal");
            go->SetTag("AI");
            return go;
        });
        // Log lines written while the scene loads fall before the mark, so Logged does not count
        // them for the test.
        engine::Debug::Mark();
    }
    void TearDown() override {
        records.clear();
        GameFixture::TearDown();
    }

    engine::Terrain* MakeTerrain() {
        auto terrainData = std::make_shared<engine::TerrainData>();
        terrainData->SetHeightmapResolution(17);
        terrainData->SetSize(engine::Vector3(400, 50, 400));
        terrainData->SetTerrainLayers({engine::TerrainLayer{"A", engine::TerrainFactory::LayerTexture(0)},
                                       engine::TerrainLayer{"B", engine::TerrainFactory::LayerTexture(1)}});
        terrainData->SetAlphamapResolution(16);
        engine::Alphamap all = terrainData->GetAlphamaps(0, 0, 16, 16);
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < 16; ++col) {
                // Columns run along x: 16 cells over 400 units are 25 units each, so columns 0 to
                // 7 cover x below 200. The two weights of a cell add up to 1.
                all(row, col, 0) = col < 8 ? 1.0f : 0.0f;
                all(row, col, 1) = col < 8 ? 0.0f : 1.0f;
            }
        terrainData->SetAlphamaps(0, 0, all);
        engine::GameObject* go = engine::TerrainFactory::CreateTerrainObject("Terrain", terrainData,
                                                                             engine::Vector3(0.0f), kGround);
        Frames(1);
        return go->GetComponent<engine::Terrain>();
    }
    engine::GameObject* MakePlayer(engine::Vector3 at = {200, 0, 200}) {
        engine::GameObject* p = engine::GameObject::Create("Player");
        p->SetTag("Player");
        p->transform()->SetPosition(at);
        return p;
    }

    // The returned pointer stays valid when more records are added, because the vector moves only
    // its unique_ptrs and not the records. IDs are not checked for duplicates, which lets a test
    // give two records the same one.
    QuorlObject* Record(const std::string& id, int maxPopulation = 100, int groupMin = 1, int groupMax = 1) {
        auto r = std::make_unique<QuorlObject>();
        r->ObjectName = "Animal " + id;
        r->SpawnID = id;
        r->ObjectToSpawn = engine::Resources::Load("Test Animal");
        r->MaxPopulation = maxPopulation;
        // Group spawning is on only when the upper bound is above 1. The defaults therefore place
        // single animals, while bounds of 3 and 3 give groups of exactly three.
        r->GroupSpawning = groupMax > 1 ? QuorlObject::YesNoEnum::Yes : QuorlObject::YesNoEnum::No;
        r->MinGroupAmount = groupMin;
        r->MaxGroupAmount = groupMax;
        r->GroupSpawnRadius = 4;
        records.push_back(std::move(r));
        return records.back().get();
    }

    // A biome over the given ground layers with only wildlife odds (all records equally likely).
    static void AddBiome(QuorlSystem* s, const std::string& name, std::vector<int> layers,
                         std::vector<QuorlObject*> wildlife) {
        QuorlSystem::QuorlClass biome;
        biome.CategoryName = name;
        for (int layer : layers)
            biome.TerrainTextures.emplace_back(engine::TerrainFactory::LayerTexture(layer));
        biome.WildlifeOdds = 100;
        biome.CreaturesOdds = 0;
        biome.NPCOdds = 0;
        biome.WildlifeGenerationType = 0;
        QuorlSystem::SpawnableObjects lists;
        for (QuorlObject* r : wildlife)
            lists.WildlifeObjects.emplace_back(r);
        // Biome and BiomeList run in parallel: entry i of one belongs to entry i of the other, so
        // both grow together here.
        s->Biome.push_back(std::move(biome));
        s->BiomeList.push_back(std::move(lists));
    }

    // An unstarted system: no start-up cycles, no timed cycles, no layer test, radii 20 / 100 / 150.
    QuorlSystem* MakeSystem(engine::GameObject* player) {
        holder = engine::GameObject::Create("Quorl System");
        // Has to come before AddComponent, or the system could start up with its default settings
        // before the test has changed them.
        holder->SetActive(false);
        QuorlSystem* s = holder->AddComponent<QuorlSystem>();
        s->StartingAIAmount = 0;
        s->m_UpdateTickFrequency = 1000.0f;
        s->UseLayerDetection = QuorlSystem::UseLayerDetectionEnum::No;
        // The mask holds one bit per layer, so layer 8 is written as 1 << 8 = 256 and not as 8.
        s->TerrainInfoLayerMask = 1 << kGround;
        s->m_MinRadius = 20;
        s->m_MaxRadius = 100;
        // Lies beyond the outer spawn radius, so an object placed 100 away is not taken at once by
        // the next despawn pass.
        s->m_DespawnRadius = 150.0f;
        // Without a player the slot stays empty, which the tests for a missing or late player rely
        // on.
        if (player) s->m_PlayerObject = player->transform();
        return s;
    }
    // Runs the start-up and the start routine.
    void Start(QuorlSystem*) {
        // Works on holder and not on the argument, so it starts the system that MakeSystem made
        // last.
        holder->SetActive(true);
        Frames(1);
    }

    static bool Logged(const std::string& level, const std::string& text) {
        // The bracketed level must open the line, since rfind with position 0 looks nowhere else,
        // while the text may stand anywhere after that. Only lines since the latest mark are
        // searched.
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.rfind("[" + level + "]", 0) == 0 && line.find(text) != std::string::npos) return true;
        return false;
    }

    // Object of the latest MakeSystem call; a test that needs a second system in the same scene
    // destroys it through this pointer.
    engine::GameObject* holder = nullptr;
    std::vector<std::unique_ptr<QuorlObject>> records;
};
