// The event sequencer: steps in order, steps that go on at once, the hold while an event runs, a
// closing key press not reopening the event, and the quick save and load of the player's place.
#include "combat/StatusC.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "packages/rpg/EventActivator.h"
#include "packages/rpg/EventStep.h"
#include "packages/rpg/MoveStep.h"
#include "packages/rpg/SaveLoad.h"
#include "tests/world/WorldFixture.h"
#include "world/MovingLookingEvent.h"
#include "world/SpawnPlayerC.h"

using namespace engine;

namespace {

// Runs events built from steps and checks their order, the hold on the game and the saving of the
// player's place. CountingStep writes its object's name to the fixture's order list, then either
// goes on from within Begin or waits for GoOn. EventActivator works through its steps and keeps
// the freeze flags raised until the last one is done. The save tests store the place in
// PlayerPrefs and rely on SpawnPlayerC::onLoadGame to tell a load from ordinary travel. That flag
// and loadHook are static, so they outlast a scene.
class CountingStep final : public rpg::EventStep {
    KES_COMPONENT(CountingStep, rpg::EventStep)
public:
    bool goOnAtOnce = false;
    std::vector<std::string>* log = nullptr;

protected:
    void Begin() override {
        // Logged before going on, because GoOn can begin the next step within the same call, and
        // that step's name would then come first.
        if (log) log->push_back(gameObject()->name);
        if (goOnAtOnce) GoOn();
    }
};

class EventSequencerTest : public WorldFixture {
protected:
    // The name serves both as the object's name and as the entry that appears in order.
    CountingStep* Step(const char* name, bool atOnce) {
        auto* s = GameObject::Create(name)->AddComponent<CountingStep>();
        s->goOnAtOnce = atOnce;
        s->log = &order;
        return s;
    }
    std::vector<std::string> order;
};

TEST_F(EventSequencerTest, StepsRunInOrderWhileTheGameIsHeld) {
    auto* event = GameObject::Create("Sign")->AddComponent<rpg::EventActivator>();
    CountingStep* a = Step("a", true);
    CountingStep* b = Step("b", false);
    CountingStep* c = Step("c", true);
    event->steps = {a, nullptr, b, c};
    Frames(1);
    event->Activate();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"})) << "a went on at once, the missing one is passed";
    // The index counts the missing entry too: a is 0, the null is 1 and b is 2.
    EXPECT_EQ(event->currentStep(), 2);
    EXPECT_TRUE(GlobalConditionC::freezeAll && GlobalConditionC::freezeCam) << "held while it runs";
    event->Activate();
    EXPECT_EQ(order.size(), 2u) << "a running event ignores a second trigger";
    a->GoOn();
    EXPECT_EQ(event->currentStep(), 2) << "only the running step moves it on";
    // One call finishes the event: b goes on, c begins and goes on at once, and the hold is
    // released before GoOn returns.
    b->GoOn();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(event->isRunning());
    EXPECT_FALSE(GlobalConditionC::freezeAll || GlobalConditionC::freezeCam);
    EXPECT_TRUE(Logged("warning", "step 1 is missing"));

    event->Activate();
    EXPECT_EQ(order.size(), 3u) << "not again in the frame it ended";
    Frames(1);
    event->Activate();
    // The second run adds a and b to the three earlier entries and then waits at b again.
    EXPECT_EQ(order.size(), 5u);
}

TEST_F(EventSequencerTest, AnEventThatIsNotRepeatableRunsOnceAndADisabledOneReleasesTheHold) {
    auto* event = GameObject::Create("Chest")->AddComponent<rpg::EventActivator>();
    event->repeatable = false;
    event->steps = {Step("open", true)};
    auto* talk = GameObject::Create("Talk")->AddComponent<rpg::EventActivator>();
    talk->steps = {Step("wait", false)};
    Frames(1);
    event->Activate();
    // The frame in between rules out the same-frame guard, so the second Activate can be refused
    // only because the event is not repeatable.
    Frames(1);
    event->Activate();
    EXPECT_EQ(event->timesFinished(), 1);
    talk->Activate();
    EXPECT_EQ(rpg::EventActivator::heldEvents(), 1);
    // The step never goes on by itself, so switching the object off has to give up the hold, or
    // the game would stay frozen.
    talk->gameObject()->SetActive(false);
    EXPECT_EQ(rpg::EventActivator::heldEvents(), 0);
    EXPECT_FALSE(GlobalConditionC::freezeAll);
}

TEST_F(EventSequencerTest, MoveStepWalksTheNpcThroughItsMoverAndGoesOnOnArrival) {
    GameObject* npc = GameObject::Create("Npc");
    auto* walk = npc->AddComponent<MovingLookingEvent>();
    walk->moveSpeed = 5.0f;
    GameObject* spot = GameObject::Create("Spot");
    // The spot is 5 units from the origin, as 3, 4 and 5 form a right triangle. At speed 5 the
    // walk takes one second, and the checks fall at 0.5 and 1.1 seconds.
    spot->transform()->SetPosition({3, 0, 4});
    GameObject* player = GameObject::Create("Hero");
    player->SetTag("Player");
    player->transform()->SetPosition({3, 0, 10});
    auto* move = npc->AddComponent<rpg::MoveStep>();
    move->mover = npc;
    move->destination = spot->transform();
    auto* event = npc->AddComponent<rpg::EventActivator>();
    event->steps = {move, Step("after", false)};
    Frames(1);
    event->Activate();
    Seconds(0.5);
    EXPECT_EQ(order.size(), 0u) << "5 units at 5 per second: still walking";
    Seconds(0.6);
    EXPECT_EQ(order, std::vector<std::string>{"after"});
    EXPECT_NEAR(glm::distance(npc->transform()->position(), Vector3(3, 0, 4)), 0.0f, 0.1f);
    EXPECT_FALSE(walk->onMoving);
    // The walk heads along (0.6, 0, 0.8), which gives only 0.8 here. Passing 0.9 takes a turn
    // towards the player, who stands straight ahead in z.
    EXPECT_GT(glm::dot(npc->transform()->forward(), Vector3(0, 0, 1)), 0.9f) << "turned to the player";
}

TEST_F(EventSequencerTest, QuickLoadPutsTheTravellingPlayerAtTheSavedPlaceNotTheSpawnPoint) {
    // The hook raises the flag that makes the next spawn leave the player at the loaded place.
    rpg::SaveLoad::loadHook = [] { SpawnPlayerC::onLoadGame = true; };
    GameObject* player = GameObject::Create("Hero");
    player->SetTag("Player");
    player->AddComponent<StatusC>()->spawnPointName = "Gate";
    auto* save = player->AddComponent<rpg::SaveLoad>();
    // The same player object has to survive the scene load, since no scene in this test creates
    // another.
    DontDestroyOnLoad(player);
    player->transform()->SetPosition({7, 1, -3});
    Frames(1);
    EXPECT_FALSE(rpg::SaveLoad::HasSave() && PlayerPrefs::GetString(rpg::SaveLoad::kSceneKey) == "Far");
    save->SaveGame();
    EXPECT_EQ(PlayerPrefs::GetString(rpg::SaveLoad::kSceneKey), "Empty");
    // Moved away after saving, so that the saved place can come only from the load.
    player->transform()->SetPosition({0, 0, 0});
    onBuild = [](const std::string&) {
        // Named after the player's spawnPointName and put far off, so that a spawn there cannot be
        // mistaken for the saved place.
        GameObject::Create("Gate")->transform()->SetPosition({90, 0, 90});
        GameObject::Create("Spawn")->AddComponent<SpawnPlayerC>();
    };
    ASSERT_TRUE(save->LoadGame());
    Frames(2);
    EXPECT_EQ(player->transform()->position(), Vector3(7, 1, -3));
    // The flag is used up by one load; left on, it would keep the next journey from using the
    // spawn point.
    EXPECT_FALSE(SpawnPlayerC::onLoadGame);
    // Travelling on (no load) uses the spawn point again.
    SceneManager::LoadScene("Far");
    Frames(2);
    EXPECT_EQ(player->transform()->position(), Vector3(90, 0, 90));
    // The hook is static and would otherwise carry over into later tests.
    rpg::SaveLoad::loadHook = nullptr;
}

TEST_F(EventSequencerTest, QuickSaveAndLoadByKeyBringACreatedPlayerBackToTheSavedPlace) {
    engine->RegisterTemplate("Hero", [] {
        GameObject* t = GameObject::Create("Hero");
        t->SetTag("Player");
        t->AddComponent<StatusC>();
        t->AddComponent<rpg::SaveLoad>();
        return t;
    });
    onBuild = [](const std::string&) {
        GameObject* spawn = GameObject::Create("Spawn");
        spawn->transform()->SetPosition({2, 0, 2});
        // Here the scene makes the player from the template, and the player is not kept across
        // loads, so loading has to place a new object.
        spawn->AddComponent<SpawnPlayerC>()->player = Resources::Load("Hero");
    };
    SceneManager::LoadScene("Far");
    Frames(2);
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    player->transform()->SetPosition({40, 3, -8});
    Press(KeyCode::F5);
    EXPECT_EQ(PlayerPrefs::GetString(rpg::SaveLoad::kSceneKey), "Far");
    EXPECT_TRUE(Logged("info", "Game saved in Far"));
    player->transform()->SetPosition({0, 0, 0});
    Press(KeyCode::F6);
    Frames(2);
    GameObject* again = GameObject::FindWithTag("Player");
    ASSERT_NE(again, nullptr);
    // The old pointer is only compared, not dereferenced, since its object went with the old
    // scene.
    EXPECT_NE(again, player) << "the scene made a new player";
    // Neither the spawner's (2, 0, 2) nor the origin set before the load, so the position must
    // come from the save.
    EXPECT_EQ(again->transform()->position(), Vector3(40, 3, -8));
    EXPECT_FALSE(SpawnPlayerC::onLoadGame);
}

} // namespace
