// The population's animals as a herd and as quarry: a group placed together strolls together around
// its leader, takes alarm as one and scatters, and comes back together once calm; an animal of the
// population flees the predator, and its kill is counted out of the population once, pays a little
// experience outside a mission, and leaves its carcass; a fierce animal or a creature that the
// predator draws away gives up at its leash and goes home.
#include "combat/StatusC.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/terrain/Terrain.h"
#include "packages/creature/CreatureAI.h"
#include "tests/world/PopulationFixture.h"
#include "world/HerdMember.h"
#include "world/PreyAI.h"
#include "world/SimpleAI.h"
#include "world/WildlifeQuarry.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;
using Quorl::Example::HerdMember;
using Quorl::Example::SimpleAI;
using Quorl::Example::WildlifeQuarry;
using Quorl::Utility::Placement;
using Quorl::Utility::PlacementReceiver;

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class HerdTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->RegisterScene({"Empty", -1, nullptr, [](Scene&, std::any&) {}});
        engine->LoadSceneNow("Empty");
        auto d = std::make_shared<TerrainData>();
        d->SetHeightmapResolution(9);
        d->SetSize(Vector3(120, 10, 120));
        GameObject::Create("Ground")->AddComponent<Terrain>()->terrainData = d;
        NavMeshBuildSettings settings;
        settings.cellSize = 0.4f;
        settings.tileSize = 64;
        auto mesh = NavMeshBuilder::Build(NavMeshBuilder::CollectSources(), settings);
        ASSERT_TRUE(mesh);
        NavMesh::AddNavMeshData(mesh);
    }
    void TearDown() override {
        NavMesh::RemoveAllNavMeshData();
        GameFixture::TearDown();
    }
    // Four deer placed as one group around (60, 60), the first leading.
    std::vector<GameObject*> Herd() {
        const Vector3 centre(60, 0, 60);
        const Vector3 offsets[] = {{0, 0, 0}, {3, 0, 1}, {-2, 0, 3}, {1, 0, -3}};
        std::vector<GameObject*> herd;
        for (const Vector3& offset : offsets) {
            GameObject* go = GameObject::Create("Deer");
            go->transform()->SetPosition(centre + offset);
            go->AddComponent<NavMeshAgent>()->speed = 2.2f;
            go->AddComponent<SimpleAI>()->wanderRange = 30;
            go->AddComponent<HerdMember>();
            auto* prey = go->AddComponent<PreyAI>();
            prey->sightRadius = 25.0f;
            prey->fleeTime = 3.0f;
            herd.push_back(go);
            PlacementReceiver::Notify(go, Placement{centre + offset, centre, herd.front(), 77});
        }
        return herd;
    }
    // How far the followers are from their leader: the farthest and the mean.
    static std::pair<float, float> Spread(const std::vector<GameObject*>& herd) {
        float farthest = 0.0f, sum = 0.0f;
        for (size_t i = 1; i < herd.size(); ++i) {
            const float d = Flat(herd[i]->transform()->position(), herd[0]->transform()->position());
            farthest = std::max(farthest, d);
            sum += d;
        }
        return {farthest, sum / float(herd.size() - 1)};
    }
};

TEST_F(HerdTest, AHerdStrollsTogetherScattersAsOneAndRegroups) {
    std::vector<GameObject*> herd = Herd();
    EXPECT_TRUE(herd[0]->GetComponent<HerdMember>()->leads());
    EXPECT_EQ(herd[2]->GetComponent<HerdMember>()->Leader(), herd[0]->GetComponent<HerdMember>());

    // A minute of strolling: the leader goes where it likes within its range, the others keep by it.
    float walked = 0.0f, farthest = 0.0f, meanSum = 0.0f;
    int samples = 0;
    Vector3 last = herd[0]->transform()->position();
    for (int i = 0; i < 120; ++i) {
        Frames(30);
        walked += Flat(herd[0]->transform()->position(), last);
        last = herd[0]->transform()->position();
        const auto [far, mean] = Spread(herd);
        farthest = std::max(farthest, far);
        meanSum += mean;
        ++samples;
    }
    EXPECT_GT(walked, 15.0f) << "the leader strolls";
    EXPECT_LE(farthest, 16.0f) << "nobody strays from the herd";
    EXPECT_LE(meanSum / float(samples), 9.0f);

    // The predator comes upon the last of them: it bolts, and the rest take alarm a moment later.
    GameObject* wolf = GameObject::Create("Wolf");
    wolf->SetTag("Player");
    wolf->transform()->SetPosition(herd[3]->transform()->position() + Vector3(2, 0, 0));
    herd[3]->GetComponent<PreyAI>()->Alarm();
    Frames(60);
    for (GameObject* deer : herd)
        EXPECT_EQ(deer->GetComponent<PreyAI>()->state(), PreyAI::State::Flee);
    // Gone again: they calm down and come back together.
    wolf->transform()->SetPosition({5, 0, 5});
    Frames(60 * 30);
    for (GameObject* deer : herd)
        EXPECT_EQ(deer->GetComponent<PreyAI>()->state(), PreyAI::State::Calm);
    EXPECT_LE(Spread(herd).first, 16.0f) << "regrouped";
}

TEST_F(HerdTest, AMemberWhoseLeaderIsGoneStrollsOnItsOwn) {
    std::vector<GameObject*> herd = Herd();
    Frames(2);
    herd[0]->SetActive(false); // taken back by the pool
    HerdMember* follower = herd[1]->GetComponent<HerdMember>();
    EXPECT_EQ(follower->Leader(), nullptr);
    // Handed out again to another group, it leads nobody of this one.
    herd[0]->SetActive(true);
    PlacementReceiver::Notify(herd[0], Placement{{20, 0, 20}, {20, 0, 20}, herd[0], 78});
    EXPECT_EQ(follower->Leader(), nullptr);
    auto* wander = herd[1]->GetComponent<SimpleAI>();
    wander->Wander();
    EXPECT_LE(Flat(wander->currentDestination(), wander->startPoint()), 17.0f * 1.5f);
}

// A fierce wild animal and a creature, each fighting a predator that walks away from its home at a
// steady pace: each follows it to its wander area plus its chase range, no farther, then turns
// back, heeds neither the predator nor a bite on the way, and is soon strolling at home again.
TEST_F(HerdTest, AFighterDrawnAwayGivesUpAtItsLeashAndGoesHome) {
    struct Case {
        const char* name;
        std::function<GameObject*()> make;
        std::function<float(GameObject*)> leash;
        std::function<bool(GameObject*)> fighting, returning;
    } cases[] = {
        {"boar",
         [] {
             GameObject* go = GameObject::Create("Boar");
             go->AddComponent<NavMeshAgent>()->speed = 2.0f;
             go->AddComponent<SimpleAI>()->wanderRange = 30;
             auto* status = go->AddComponent<StatusC>();
             status->maxHealth = status->totalMaxHealth = status->health = 500;
             auto* prey = go->AddComponent<PreyAI>();
             prey->fierce = true;
             prey->sightRadius = 30.0f;
             prey->chaseRange = 20.0f;
             return go;
         },
         [](GameObject* go) { return go->GetComponent<PreyAI>()->LeashRadius(); },
         [](GameObject* go) { return go->GetComponent<PreyAI>()->state() == PreyAI::State::Fight; },
         [](GameObject* go) { return go->GetComponent<PreyAI>()->state() == PreyAI::State::Return; }},
        {"creature",
         [] {
             GameObject* go = GameObject::Create("Brute");
             go->AddComponent<NavMeshAgent>();
             auto* status = go->AddComponent<StatusC>();
             status->maxHealth = status->totalMaxHealth = status->health = 500;
             go->AddComponent<creature::CreatureAI>()->chaseRange = 20.0f;
             return go;
         },
         [](GameObject* go) { return go->GetComponent<creature::CreatureAI>()->LeashRadius(); },
         [](GameObject* go) {
             const auto mode = go->GetComponent<creature::CreatureAI>()->mode();
             return mode == creature::CreatureAI::Mode::Chase || mode == creature::CreatureAI::Mode::Attack;
         },
         [](GameObject* go) {
             return go->GetComponent<creature::CreatureAI>()->mode() == creature::CreatureAI::Mode::Return;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 home(20, 0, 20);
        GameObject* animal = c.make();
        animal->transform()->SetPosition(home);
        PlacementReceiver::Notify(animal, Placement{home, home, animal, 90});
        GameObject* wolf = GameObject::Create("Wolf");
        wolf->SetTag("Player");
        wolf->transform()->SetPosition(home + Vector3(3, 0, 0));
        if (auto* prey = animal->GetComponent<PreyAI>()) prey->Alarm();
        Frames(60);
        EXPECT_TRUE(c.fighting(animal));

        // The predator walks off toward the far corner; the fighter keeps at its heels, up to its leash.
        const float leash = c.leash(animal);
        EXPECT_GT(leash, 30.0f);
        const Vector3 away = glm::normalize(Vector3(1, 0, 1));
        float farthest = 0.0f;
        bool gaveUp = false;
        for (int i = 0; i < 60 * 40 && !gaveUp; ++i) {
            const Vector3 at = wolf->transform()->position() + away * (4.0f / 60.0f);
            if (at.x < 110.0f) wolf->transform()->SetPosition(at);
            Frames(1);
            farthest = std::max(farthest, Flat(animal->transform()->position(), home));
            gaveUp = c.returning(animal);
        }
        ASSERT_TRUE(gaveUp) << "it followed to " << farthest;
        EXPECT_GT(farthest, leash - 3.0f) << "it chased as far as its leash";
        EXPECT_LE(farthest, leash + 1.0f) << "and no farther";

        // On the way home a bite does not turn it round, and the predator close behind is ignored.
        animal->GetComponent<StatusC>()->OnDamage(20, 0);
        wolf->transform()->SetPosition(animal->transform()->position() + Vector3(2, 0, 2));
        Frames(30);
        EXPECT_TRUE(c.returning(animal));
        wolf->transform()->SetPosition({110, 0, 110});
        Frames(60 * 20);
        EXPECT_FALSE(c.returning(animal) || c.fighting(animal)) << "home and calm";
        Frames(60 * 10);
        EXPECT_LE(Flat(animal->transform()->position(), home), leash - 15.0f) << "strolling at home";
        Destroy(animal);
        Destroy(wolf);
        Frames(1);
    }
}

class QuarryTest : public PopulationFixture {};

TEST_F(QuarryTest, APopulationAnimalFleesAndItsKillIsCountedOutOnce) {
    MakeTerrain();
    engine->RegisterTemplate("Test Carcass", [] { return GameObject::Create("Test Carcass"); });
    engine->RegisterTemplate("Test Deer", [] {
        GameObject* go = GameObject::Create("Test Deer");
        auto* status = go->AddComponent<StatusC>();
        status->maxHealth = status->totalMaxHealth = status->health = 60;
        status->deathBody = Resources::Load("Test Carcass");
        status->sendMsgWhenDead = "OnWildlifeDown";
        go->AddComponent<PreyAI>()->noticeWalkRadius = 5.0f;
        go->AddComponent<WildlifeQuarry>()->experience = 10;
        return go;
    });
    GameObject* player = MakePlayer({100, 0, 200});
    auto* hunter = player->AddComponent<StatusC>();
    QuorlSystem* s = MakeSystem(player);
    s->WildlifeHuntable = true;
    QuorlObject* r = Record("deer");
    r->ObjectToSpawn = Resources::Load("Test Deer");
    r->GroupSpawnRadius = 0;
    AddBiome(s, "Left", {0}, {r});
    Start(s);
    s->TryCandidate({100, 0, 250});
    GameObject* deer = s->m_SpawnedObjects().at(0);
    const Ref<GameObject> alive = deer;
    EXPECT_EQ(deer->tag(), "Enemy") << "huntable here";
    Frames(2);

    // The predator walks up: the deer flees.
    player->transform()->SetPosition(deer->transform()->position() + Vector3(3, 0, 0));
    Frames(3);
    EXPECT_EQ(deer->GetComponent<PreyAI>()->state(), PreyAI::State::Flee);

    // Brought down: counted out of the population at once, and not again when it is purged.
    const int expBefore = hunter->exp;
    deer->GetComponent<StatusC>()->OnDamage(1000, 0);
    EXPECT_EQ(r->CurrentPopulation, 0);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 0);
    EXPECT_EQ(hunter->exp, expBefore + 10) << "no mission runs: the hunt pays";
    EXPECT_TRUE(GameObject::Find("Test Carcass(Clone)"));
    Frames(1);
    EXPECT_FALSE(alive) << "the pool never hands out a dead animal";
    s->DespawnPass();
    EXPECT_EQ(s->registrySize(), 0u);
    EXPECT_EQ(r->CurrentPopulation, 0);
    EXPECT_EQ(s->m_CurrentSpawnedObjects, 0);

    // Where the player may not hunt, the copy is tagged for the click removal instead.
    s->WildlifeHuntable = false;
    player->transform()->SetPosition({100, 0, 200});
    s->TryCandidate({100, 0, 250});
    EXPECT_EQ(s->m_SpawnedObjects().at(0)->tag(), "AI");
}

} // namespace
