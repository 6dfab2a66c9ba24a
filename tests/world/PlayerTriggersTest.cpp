// Putting the player into a scene and the triggers around it: the spawn rules, the teleporter's
// freeze rule, the check prompt and its ray, and the scripted walk's arrival.
#include "combat/StatusC.h"
#include "engine/camera/FollowCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "packages/rpg/EventStep.h"
#include "tests/combat/HuntedAnimalsFixture.h"
#include "tests/world/WorldFixture.h"
#include "world/LockMouseC.h"
#include "world/MovingLookingEvent.h"
#include "world/PlayerActivateEvent.h"
#include "world/SpawnPlayerC.h"
#include "world/TeleporterC.h"

using namespace engine;

namespace {

// A step that only waits to be told to go on.
class WaitingStep final : public rpg::EventStep {
    KES_COMPONENT(WaitingStep, rpg::EventStep)
public:
    // Counts how often the event reached this step. Begin does nothing else, so the event stays
    // here until a test or a scripted walk tells the step to go on.
    int begun = 0;

protected:
    void Begin() override { ++begun; }
};

// A mount that counts the calls to leave.
class Gone final : public Behaviour {
    KES_COMPONENT(Gone, Behaviour)
public:
    // Registers the method under its name, so that a message sent by name can reach it.
    static void RegisterMethods(MethodTable& t) { t.Add("DestroySelf", &Gone::DestroySelf); }
    void DestroySelf() { ++calls; }
    int calls = 0;
};

class PlayerTriggersTest : public WorldFixture {
protected:
    // The position that spawning writes to the preferences, which the tests compare with where the
    // player really stands.
    static Vector3 SavedPosition() {
        return {PlayerPrefs::GetFloat("PlayerX"), PlayerPrefs::GetFloat("PlayerY"),
                PlayerPrefs::GetFloat("PlayerZ")};
    }
};

TEST_F(PlayerTriggersTest, SpawnCreatesThePlayerWhenThereIsNoneAndTheCameraFollowsIt) {
    // The template carries the "Player" tag and a StatusC, as the live player does. No tagged
    // player is made in this test, so the spawner has to create one.
    engine->RegisterTemplate("Hero", [] {
        GameObject* t = GameObject::Create("Hero");
        t->SetTag("Player");
        t->AddComponent<StatusC>();
        return t;
    });
    GameObject* tmpl = Resources::Load("Hero");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* follow = cam->AddComponent<FollowCamera>();
    GameObject* spawner = GameObject::Create("Spawn");
    spawner->transform()->SetPosition({10, 2, -4});
    auto* spawn = spawner->AddComponent<SpawnPlayerC>();
    spawn->player = tmpl;
    // Starts from the opposite cursor state, so the lock and the hiding seen below come from the
    // spawn.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    Frames(1);
    GameObject* created = spawn->spawned();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->activeInHierarchy());
    EXPECT_EQ(created->transform()->position(), Vector3(10, 2, -4));
    // The camera was given no target here; spawning the player must set it.
    EXPECT_EQ(follow->target.get(), created->transform());
    EXPECT_EQ(SavedPosition(), Vector3(10, 2, -4));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
}

TEST_F(PlayerTriggersTest, ACarriedPlayerGoesToItsNamedSpawnPointUnlessALoadedSaveSaysOtherwise) {
    // The player starts at (1, 0, 1) and the gate is at (50, 1, 50), so the final position shows
    // which rule applied. Only a matching point name without a loaded save moves the player.
    struct Case {
        std::string pointName;
        bool loaded;
        Vector3 expected;
    } cases[] = {
        {"Gate", false, {50, 1, 50}},
        {"Gate", true, {1, 0, 1}},     // the save's place wins and the flag is used up
        {"Nowhere", false, {1, 0, 1}}, // no such point: stays
        {"", false, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        GameObject* player = GameObject::Create("Hero");
        player->SetTag("Player");
        player->transform()->SetPosition({1, 0, 1});
        player->AddComponent<StatusC>()->spawnPointName = c.pointName;
        GameObject* gate = GameObject::Create("Gate");
        gate->transform()->SetPosition({50, 1, 50});
        // A static flag that outlives the spawner. It has to be false after each case, or a later
        // scene change would ignore its spawn point.
        SpawnPlayerC::onLoadGame = c.loaded;
        GameObject* spawner = GameObject::Create("Spawn");
        // The spawner gets the live player itself as the thing to spawn. If it copied it in spite
        // of the tagged player present, the tag count below would be 2.
        spawner->AddComponent<SpawnPlayerC>()->player = player;
        Frames(1);
        EXPECT_EQ(player->transform()->position(), c.expected) << c.pointName << " loaded " << c.loaded;
        EXPECT_EQ(SavedPosition(), c.expected);
        EXPECT_FALSE(SpawnPlayerC::onLoadGame);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u) << "no second player";
        // Clears the scene and lets a frame pass, so the next case's searches by name and tag find
        // only its own objects.
        for (GameObject* go : {player, gate, spawner})
            Destroy(go);
        Frames(1);
    }
}

TEST_F(PlayerTriggersTest, TheCameraThatTravelsWithThePlayerReplacesTheScenesOwn) {
    GameObject* player = GameObject::Create("Hero");
    player->SetTag("Player");
    player->AddComponent<StatusC>();
    // Both the player and its camera must survive the load, so that two main cameras meet in the
    // new scene: this one and the scene's own.
    DontDestroyOnLoad(player);
    GameObject* travelling = GameObject::Create("Player Camera");
    travelling->SetTag("MainCamera");
    DontDestroyOnLoad(travelling);
    onBuild = [](const std::string&) {
        GameObject::Create("Scene Camera")->SetTag("MainCamera");
        // This spawner has no player assigned. It has to find the one that travelled here.
        GameObject::Create("Spawn")->AddComponent<SpawnPlayerC>();
    };
    SceneManager::LoadScene("Far");
    Frames(3);
    std::vector<GameObject*> cams = GameObject::FindGameObjectsWithTag("MainCamera");
    ASSERT_EQ(cams.size(), 1u);
    EXPECT_EQ(cams[0], travelling);
}

TEST_F(PlayerTriggersTest, TeleporterTakesOnlyAnUnfrozenPlayerUnlessMountsMayEnter) {
    // The frozen flag blocks a player only while mounts may not enter. The last two cases have
    // nothing frozen and mounts allowed, and still fail because of their tag.
    struct Case {
        const char* tag;
        bool frozen;
        bool allowMountEnter;
        bool teleports;
    } cases[] = {
        {"Player", false, false, true}, {"Player", true, true, true},     {"Player", true, false, false},
        {"Enemy", false, true, false},  {"Untagged", false, true, false},
    };
    for (const Case& c : cases) {
        // A case that teleports ends in "Far", so each one starts again from an empty scene.
        engine->LoadSceneNow("Empty");
        GameObject* mount = GameObject::Create("Horse");
        mount->SetTag("Mount");
        mount->AddComponent<Pinged>();
        GameObject* walker = GameObject::Create("Walker");
        walker->SetTag(c.tag);
        auto* status = walker->AddComponent<StatusC>();
        auto* body = walker->AddComponent<CapsuleCollider>();
        auto* tp = GameObject::Create("Teleporter")->AddComponent<TeleporterC>();
        tp->teleportToMap = "Far";
        tp->spawnPointName = "FromEmpty";
        tp->allowMountEnter = c.allowMountEnter;
        // A global flag, so each case sets it anew. The last case leaves it false for the code
        // that runs after it.
        GlobalConditionC::freezePlayer = c.frozen;
        Frames(1);
        // Calls the trigger by hand, so the objects needn't overlap and physics plays no part in
        // the result.
        tp->OnTriggerEnter(body);
        // Read before the load ends this scene (and the walker with it).
        EXPECT_EQ(status->spawnPointName, c.teleports ? "FromEmpty" : "");
        // The load runs in the background; let it finish here, so it cannot end the next case's
        // scene (and its walker) under it.
        Frames(4);
        // Waits up to 600 more frames, and only where a load is expected. The refused cases have
        // had their four frames in which a wrong load could show.
        for (int i = 0; i < 600 && c.teleports && SceneManager::GetActiveScene().name() != "Far"; ++i)
            Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), c.teleports ? "Far" : "Empty")
            << c.tag << " frozen " << c.frozen << " mounts " << c.allowMountEnter;
        // The arrival point is handed over only when a load was started; a refused walker leaves
        // it empty.
        EXPECT_EQ(TeleporterC::TakeArrivalPoint(), c.teleports ? "FromEmpty" : "");
    }
}

TEST_F(PlayerTriggersTest, ChangeMapTellsMountsToGoAndAnUnknownSceneIsRefused) {
    GameObject* mount = GameObject::Create("Horse");
    mount->SetTag("Mount");
    auto* gone = mount->AddComponent<Gone>();
    auto* tp = GameObject::Create("Teleporter")->AddComponent<TeleporterC>();
    tp->teleportToMap = "NoSuchScene";
    tp->ChangeMap();
    // Mounts are told to leave even though the scene turns out to be unknown. The refusal stops
    // only the load: a warning names the scene and the current one stays active.
    EXPECT_EQ(gone->calls, 1);
    EXPECT_TRUE(Logged("warning", "NoSuchScene"));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Empty");
}

TEST_F(PlayerTriggersTest, CheckPromptSitsAtTheBottomCentreAndTheKeyRunsTheEventInFront) {
    Screen::SetResolution(1080, 1920);
    GameObject* player = GameObject::Create("Hero");
    GameObject* eyes = GameObject::Create("Eyes", player->transform());
    // The eyes and the event stand at the same height of 1, so a level ray along z meets the
    // event's collider. At z = 1.2 it is within the ray's length of 1.5.
    eyes->transform()->SetLocalPosition({0, 1, 0});
    auto* check = eyes->AddComponent<PlayerActivateEvent>();
    GameObject* npc = GameObject::Create("Npc");
    npc->SetTag("TriggerEvent");
    npc->transform()->SetPosition({0, 1, 1.2f});
    npc->AddComponent<BoxCollider>();
    auto* event = npc->AddComponent<rpg::EventActivator>();
    auto* step = npc->AddComponent<WaitingStep>();
    event->steps = {step};
    // Finds the prompt among the GUI commands drawn. When there is none it returns a rectangle of
    // zero width, which the test below takes to mean hidden.
    auto prompt = [] {
        for (const GUICommand& c : GUI::commands())
            if (c.kind == GUICommand::Kind::Label && c.text == "[e] Check") return c.rect;
        return Rect(-1, -1, 0, 0);
    };
    Frames(2);
    // The component was given no player; it found the parent of the eyes itself.
    EXPECT_EQ(check->player.get(), player->transform());
    EXPECT_TRUE(check->promptShown());
    // On a screen of 1080 by 1920, x is 1080/2 - 50 = 490, which centres the width of 100, and y
    // is 1920 - 65 = 1855.
    EXPECT_EQ(prompt(), Rect(490, 1855, 100, 50));

    GlobalConditionC::freezeAll = true;
    Press(KeyCode::E);
    EXPECT_EQ(step->begun, 0) << "held: the key does nothing";
    EXPECT_EQ(prompt().width, 0.0f) << "and the prompt is hidden";
    GlobalConditionC::freezeAll = false;
    Press(KeyCode::E);
    EXPECT_EQ(step->begun, 1);

    // Out of reach (the ray is 1.5 long) or behind: no prompt, no event.
    step->GoOn();
    npc->transform()->SetPosition({0, 1, 3.0f});
    Frames(2);
    EXPECT_FALSE(check->promptShown());
    Press(KeyCode::E);
    EXPECT_EQ(step->begun, 1);
    // The resolution is global, so it is set back to the 1280 by 720 that other tests use.
    Screen::SetResolution(1280, 720);
}

TEST_F(PlayerTriggersTest, ScriptedWalkArrivesAtExactlyReachDistanceAfterOneMoreStep) {
    // One step at moveSpeed 1 outside a physics step (1/60 s): above reach it only moves, exactly at
    // reach it moves and arrives, inside reach it only arrives.
    const float step = 1.0f / 60.0f;
    struct Case {
        float startX;
        float endX;
        bool arrives;
    } cases[] = {{1.0f, 1.0f - step, false}, {0.5f, 0.5f - step, true}, {0.25f, 0.25f, true}};
    // No destination is set, so the walk heads for the origin and startX is also the distance
    // left. From 1.0 one step ends at about 0.983 and from 0.5 at about 0.483, while 0.25 stays
    // put.
    for (const Case& c : cases) {
        GameObject* npc = GameObject::Create("Npc");
        npc->transform()->SetPosition({c.startX, 0, 0});
        auto* walk = npc->AddComponent<MovingLookingEvent>();
        walk->moveSpeed = 1.0f;
        walk->reachDistance = 0.5f;
        walk->stopWhenReach = true;
        // Lets the component start while it isn't moving yet, so the frame does not use up part of
        // the walk.
        Frames(1);
        walk->onMoving = true;
        // Called by hand to get exactly one step; running frames could give none or several.
        walk->FixedUpdate();
        EXPECT_NEAR(npc->transform()->position().x, c.endX, 1e-6f) << c.startX;
        EXPECT_EQ(walk->onMoving, !c.arrives) << c.startX;
        Destroy(npc);
        Frames(1);
    }
}

TEST_F(PlayerTriggersTest, WithoutStopWhenReachTheMessageRepeatsButTheEventIsToldOnce) {
    GameObject* npc = GameObject::Create("Npc");
    auto* pinged = npc->AddComponent<Pinged>();
    auto* walk = npc->AddComponent<MovingLookingEvent>();
    walk->sendMsgWhenReact = "Ping";
    GameObject* spot = GameObject::Create("Spot");
    spot->transform()->SetPosition({0.05f, 0, 0});
    GameObject* holder = GameObject::Create("Event");
    auto* event = holder->AddComponent<rpg::EventActivator>();
    auto* step = holder->AddComponent<WaitingStep>();
    auto* after = holder->AddComponent<WaitingStep>();
    // The second step shows how often the event was told to go on, since it begins only when the
    // first has finished.
    event->steps = {step, after};
    Frames(1);
    // The event must already be waiting in the first step when the walk reports its arrival to
    // that step.
    event->Activate();
    // The spot is only 0.05 away, so the walk arrives almost at once and spends the rest of the
    // 0.2 seconds in reach, repeating its message.
    walk->StartScriptedMove(spot->transform(), spot->transform(), false, step);
    Seconds(0.2);
    EXPECT_GE(pinged->pings, 5);
    EXPECT_EQ(after->begun, 1) << "the event went on once";
    // Steps count from 0, so 1 is the second step, still waiting.
    EXPECT_EQ(event->currentStep(), 1);
    EXPECT_TRUE(walk->onMoving);
}

TEST_F(PlayerTriggersTest, LockMouseLocksAndHidesOnTheFirstFrame) {
    // Sets the opposite state first, so a cursor that was already locked can't make the test pass.
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    GameObject::Create("Lock")->AddComponent<LockMouseC>();
    Frames(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
}

} // namespace
