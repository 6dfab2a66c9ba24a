// The free-roam world end to end through the input layer: buy a skill in the menu, start a mission,
// walk through the valley's portal into Level1 at its named spawn point, talk to the old stag
// through every page (it walks off to its lookout), bring monsters down with the bite and the bought
// skill until the gate opens, travel to Level2 and back, and go home to the menu with the balances
// and saves as they should be.
#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "content/level1/Level1Content.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/RectTransform.h"
#include "levels/GamePlay.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/DialogueStep.h"
#include "packages/rpg/EventActivator.h"
#include "packages/rpg/MonsterAI.h"
#include "state/PlayerData.h"
#include "tests/ui/MenuFixture.h"
#include "world/PlayerActivateEvent.h"
#include "world/SpawnPlayerC.h"
#include "world/TeleporterC.h"

#include <fstream>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Plays the game by setting input state and stepping frames, never by moving the player directly.
// The helpers look objects up again on each call, because a scene change leaves earlier pointers
// dangling.
class FreeRoamTest : public MenuFixture {
protected:
    // Input and the event counters are static and outlive a test, so held keys and kills are
    // cleared here or they would leak into the next one.
    void TearDown() override {
        Input::ResetAll();
        GlobalConditionC::eventVar.fill(0);
        MenuFixture::TearDown();
    }
    static GameObject* Player() { return GameObject::FindWithTag("Player"); }
    static std::string SceneName() { return SceneManager::GetActiveScene().name(); }
    // Time is counted in frames at 60 to the second, not by the clock: 20 seconds is at most 1200
    // frames. The condition is tested before each frame and once after the last, so one that
    // already holds costs no frame.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // One frame of the left stick towards `target`, relative to the camera as the controllers read it.
    static void Steer(const Vector3& target, float scale = 1.0f) {
        GameObject* player = Player();
        if (!player) return;
        Vector3 to = target - player->transform()->position();
        to.y = 0.0f;
        // Normalizing a zero vector would give NaN, so a player standing on the target gets a
        // fixed direction. The camera's forward below is guarded in the same way for a view
        // straight down.
        const Vector3 dir = glm::length(to) > 1e-3f ? glm::normalize(to) : Vector3(0, 0, 1);
        Vector3 forward(0, 0, 1);
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) forward = cam->transform()->forward();
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
        // Forward turned a quarter to the right on the ground: (0, 0, 1) gives (1, 0, 0).
        const Vector3 right(forward.z, 0.0f, -forward.x);
        // The two dot products express the world direction in camera axes. With the camera facing
        // +x and the target towards +z, right is (0, 0, -1) and the stick becomes (-1, 0), full
        // left.
        Input::SetGamepadAxes(glm::vec2(glm::dot(dir, right), glm::dot(dir, forward)) * scale, {0, 0}, 0);
    }
    static float FlatDistance(const Vector3& a, const Vector3& b) {
        // Height is left out, so a spawn point slightly above the ground does not count as
        // distance.
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    // Walks (running when far) until within `radius` of `target`, or until `until` holds.
    bool WalkTo(const Vector3& target, float radius, double seconds,
                const std::function<bool()>& until = {}) {
        // The steering happens inside the condition, once per frame. At 10 units the player runs,
        // at 5 it walks with full stick, and at 2 it has half stick so as not to overshoot a small
        // radius.
        const bool done = RunUntil(
            [&] {
                // Tested before the player is looked up, since a walk may end in a scene that has
                // no player.
                if (until && until()) return true;
                GameObject* p = Player();
                if (!p) return false;
                const float d = FlatDistance(p->transform()->position(), target);
                if (d <= radius) return true;
                Steer(target, d < 3.0f ? 0.5f : 1.0f);
                Input::SetKey(KeyCode::LeftShift, d > 8.0f);
                return false;
            },
            seconds);
        // Released on success and on timeout alike, with one frame for it to take effect.
        // Otherwise the player would keep walking during the checks that follow.
        Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
        Input::SetKey(KeyCode::LeftShift, false);
        Frames(1);
        return done;
    }
    // The frame after the release lets two presses of the same key in a row register as two
    // separate presses.
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    static Vector3 PositionOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        // A missing object yields the origin, so callers that need it to exist must check that
        // themselves.
        return go ? go->transform()->position() : Vector3(0.0f);
    }
    static StatusC* PlayerStatus() {
        GameObject* p = Player();
        return p ? p->GetComponent<StatusC>() : nullptr;
    }
    static rpg::MonsterAI* NearestMonster() {
        GameObject* p = Player();
        rpg::MonsterAI* best = nullptr;
        float bestD = 1e9f;
        for (rpg::MonsterAI* m : FindObjectsOfType<rpg::MonsterAI>()) {
            auto* s = m->GetComponent<StatusC>();
            // Dead monsters are passed over, so the hunt moves on to the next one as soon as a
            // target falls. The result is null when there is no player or nothing is alive.
            if (!p || !s || s->isDead()) continue;
            const float d = FlatDistance(m->transform()->position(), p->transform()->position());
            if (d < bestD) bestD = d, best = m;
        }
        return best;
    }
    // A stand-in for the population showcase while that scene is not part of the game: its arrival
    // point and its portal back to Level1.
    void EnsureLevel2() {
        // A registered Level2 is left alone, so the replacement is used only when there is none.
        if (engine->FindScene(content::kLevel2Scene)) return;
        engine->RegisterScene({content::kLevel2Scene, -1, nullptr, [](Scene&, std::any&) {
                                   GameObject* ground = GameObject::Create("Ground");
                                   ground->transform()->SetPosition({0, -0.5f, 0});
                                   // The box is 1 unit thick and centred at -0.5, which puts its
                                   // top at height 0, just below the arrival point.
                                   ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
                                   GameObject::Create("Main Camera")->SetTag("MainCamera");
                                   GameObject* arrive = GameObject::Create(content::kLevel2ArrivalPoint);
                                   arrive->transform()->SetPosition({0, 0.1f, 0});
                                   GameObject* spawn = GameObject::Create("Spawn");
                                   spawn->AddComponent<SpawnPlayerC>()->player =
                                       Resources::Load(content::AdventurerTemplateOf("Wolf Character"));
                                   content::BuildTeleporterGate("Portal to Level1", {0, 0, 12},
                                                                content::kLevel1Scene,
                                                                content::kLevel1FromLevel2, {1, 1, 1, 1});
                               }});
    }
};

TEST_F(FreeRoamTest, FromTheMenuThroughTheValleyPortalIntoTheWildReachAndHome) {
    OpenMenu();
    // Both balances are read before the purchase, and every later check is made against them, so
    // the test does not depend on the starting amounts.
    const int coins = Coins()->Coin();
    const int diamonds = Diamonds()->Diamond();

    // Buy Lightning Pounce (skill 1) in the skill panel, then start mission 0.
    Click(kPlay);
    Click(kChars + "/TabSKILLS");
    Click(kChars + "/winSkills/SkillList/Skill1");
    Click(kChars + "/winSkills/SkillDetail/btnBuySkill");
    // The price is taken from the drop in diamonds. Requiring it to be positive also proves that
    // the purchase went through.
    const int price = diamonds - Diamonds()->Diamond();
    ASSERT_GT(price, 0);
    Click(kChars + "/TabANIMALS");
    Click(kCharsPlay);
    Click(kStart);
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kGameplayScene; }, 20));
    Frames(3);
    GamePlay* game = GamePlay::Registered();
    ASSERT_TRUE(game && game->DailogCanvas);
    ASSERT_TRUE(ui::Click(game->DailogCanvas->GetComponentInChildren<Button>()).ok);
    Frames(2);

    // Out to the portal at the valley's west edge: the mission ends unpaid.
    GameObject* portal = GameObject::Find("Portal to Level1");
    ASSERT_NE(portal, nullptr);
    ASSERT_TRUE(WalkTo(portal->transform()->position(), 0.5f, 60,
                       [] { return SceneName() == content::kLevel1Scene; }));
    // The walk also succeeds on coming within 0.5 of the portal, which can be before the scene has
    // changed, so the change is awaited separately. The later portals follow the same pattern.
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kLevel1Scene; }, 5));
    Frames(3);
    EXPECT_EQ(GlobalValue::TotalCoins(), coins) << "leaving through the portal pays nothing";
    EXPECT_EQ(GlobalValue::TotalDiamonds(), diamonds - price);
    ASSERT_NE(Player(), nullptr);
    EXPECT_LT(FlatDistance(Player()->transform()->position(), PositionOf(content::kLevel1FromValley)), 0.5f)
        << "arrives at the valley's spawn point";
    EXPECT_EQ(PlayerStatus()->spawnPointName, content::kLevel1FromValley);
    EXPECT_NEAR(PlayerPrefs::GetFloat("PlayerX"), PositionOf(content::kLevel1FromValley).x, 0.5f);
    auto* attack = Player()->GetComponent<rpg::CharacterAttack>();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->SkillAt(0), nullptr) << "not bought: locked";
    // Slot 0 is empty and slot 1 filled, so skills keep their own index and the bought one does
    // not move up.
    ASSERT_NE(attack->SkillAt(1), nullptr);
    EXPECT_EQ(attack->SkillAt(1)->coolDown, 8.0f) << "the record's cool-down";

    // The old stag: every page, then it walks to its lookout.
    GameObject* stag = GameObject::Find("Old Stag");
    ASSERT_NE(stag, nullptr);
    auto* talk = stag->GetComponent<rpg::DialogueStep>();
    auto* check = Player()->GetComponentInChildren<PlayerActivateEvent>();
    ASSERT_TRUE(WalkTo(stag->transform()->position(), 1.9f, 20));
    // Face it squarely, so the check ray meets it.
    for (int i = 0; i < 20 && !check->promptShown(); ++i) {
        Steer(stag->transform()->position(), 0.15f);
        Frames(1);
    }
    Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
    Frames(1);
    ASSERT_TRUE(check->promptShown());
    Press(KeyCode::E);
    Frames(3);
    ASSERT_TRUE(talk->isRunning());
    EXPECT_TRUE(GlobalConditionC::freezeAll);
    // Each page takes two presses, so the second press on the last page is what ends the talk.
    for (size_t page = 0; page < talk->pages.size(); ++page) {
        EXPECT_EQ(talk->page(), int(page));
        Press(KeyCode::E); // the page at once
        Press(KeyCode::E); // on to the next
    }
    EXPECT_FALSE(talk->isRunning());
    EXPECT_TRUE(GlobalConditionC::freezeAll) << "held while the stag walks";
    auto* event = stag->GetComponent<rpg::EventActivator>();
    // The dialogue has ended but its event has not, and the freeze is lifted only when the event
    // finishes.
    ASSERT_TRUE(RunUntil([&] { return !event->isRunning(); }, 15));
    EXPECT_LT(glm::distance(stag->transform()->position(), PositionOf("StagLookout")), 0.21f);
    EXPECT_FALSE(GlobalConditionC::freezeAll) << "the event is over";

    // Three monsters down with the bite (Left Ctrl) and the bought skill (key 2); the gate opens.
    int casts = 0;
    // This condition doubles as the hunter's control loop: it sets stick and keys for the coming
    // frame and returns true only once the kill counter reaches the gate's number.
    const bool gateOpen = RunUntil(
        [&] {
            if (GlobalConditionC::eventVar[content::kMonsterKillEvent] >= content::kGateKills) return true;
            StatusC* me = PlayerStatus();
            // A dead hunter does nothing more. If it stays dead the 90 seconds run out, and the
            // survival check below reports it.
            if (!me || me->isDead()) return false;
            rpg::MonsterAI* target = NearestMonster();
            if (!target) {
                // With nothing alive, it heads for a monster point and looks again on each frame.
                Steer(PositionOf("MonsterPoint 0"));
                return false;
            }
            const Vector3 there = target->transform()->position();
            const float d = FlatDistance(Player()->transform()->position(), there);
            Steer(there, d < 2.0f ? 0.2f : 1.0f);
            Input::SetKey(KeyCode::LeftShift, d > 8.0f);
            const int64_t f = Time::frameCount();
            // The skill is tried between 3 and 9 units, off cool-down, with at least 10 mana, and
            // only on every sixth frame. The frames between release the key, so each try is a new
            // press. The counter counts presses, not confirmed casts.
            if (d < 9.0f && d > 3.0f && attack->CooldownLeft(1) <= 0.0f && me->mana >= 10 && f % 6 == 0) {
                Input::SetKey(KeyCode::Alpha2, true);
                ++casts;
            } else {
                Input::SetKey(KeyCode::Alpha2, false);
            }
            // Within 2.6 units the key is down for five frames and up for five, giving repeated
            // presses instead of one long hold.
            Input::SetKey(KeyCode::LeftControl, d < 2.6f && f % 10 < 5);
            return false;
        },
        90);
    // The loop can end with the stick, run, skill or bite still held, so everything is let go
    // before the checks.
    Input::ResetAll();
    Frames(2);
    ASSERT_TRUE(PlayerStatus() && !PlayerStatus()->isDead()) << "the hunter survives the field";
    ASSERT_TRUE(gateOpen);
    EXPECT_GT(casts, 0);
    // Levels count as 100 each, so a level-up that leaves exp at 0 still passes: level 2 with 0
    // exp gives 100.
    EXPECT_GT(PlayerStatus()->exp + (PlayerStatus()->level - 1) * 100, 0) << "the corpses gave experience";
    Frames(2);
    EXPECT_EQ(GameObject::Find("North Gate"), nullptr) << "the condition deleted the gate";

    // Through the gate to Level2 and back, arriving by the portal.
    EnsureLevel2();
    GameObject* toLevel2 = GameObject::Find("Portal to Level2");
    ASSERT_NE(toLevel2, nullptr);
    const Vector3 gap = PositionOf("StagLookout") + Vector3(5, 0, 3);
    // Only a waypoint to steer around what lies between, so its result is not checked; the walk to
    // the portal after it is.
    WalkTo(gap, 1.0f, 20);
    ASSERT_TRUE(WalkTo(toLevel2->transform()->position(), 0.4f, 30,
                       [] { return SceneName() == content::kLevel2Scene; }));
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kLevel2Scene; }, 5));
    Frames(3);
    TeleporterC* back = nullptr;
    // The portal is found by its destination instead of its name, so the check does not depend on
    // what a Level2 scene calls it.
    for (TeleporterC* t : FindObjectsOfType<TeleporterC>())
        if (t->teleportToMap == content::kLevel1Scene) back = t;
    ASSERT_NE(back, nullptr) << "Level2 has a portal back";
    ASSERT_TRUE(
        WalkTo(back->transform()->position(), 0.4f, 60, [] { return SceneName() == content::kLevel1Scene; }));
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kLevel1Scene; }, 5));
    Frames(3);
    EXPECT_LT(FlatDistance(Player()->transform()->position(), PositionOf(content::kLevel1FromLevel2)), 0.5f);
    // Level1 has been loaded anew by now, so the opened gate has to come from state that outlived
    // the scene.
    EXPECT_EQ(GameObject::Find("North Gate"), nullptr) << "the gate stays open";

    // Home through the portal to the menu.
    WalkTo(PositionOf("StagLookout") + Vector3(5, 0, -4), 1.0f, 20);
    GameObject* home = GameObject::Find("Portal Home");
    ASSERT_NE(home, nullptr);
    // The scene test ends this walk, as the portal leads into the menu.
    ASSERT_TRUE(WalkTo(home->transform()->position(), 0.4f, 40,
                       [] { return SceneName() == content::kMainMenuScene; }));
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kMainMenuScene; }, 5));
    Frames(5);
    EXPECT_EQ(Coins()->Coin(), coins) << "no mission was paid";
    EXPECT_EQ(Diamonds()->Diamond(), diamonds - price);
    EXPECT_EQ(GlobalValue::TotalCoins(), coins);
    std::ifstream saved(data.path() / "saveload.json");
    ASSERT_TRUE(saved.good());
    const nlohmann::json record = nlohmann::json::parse(saved);
    // The bought skill and one that was not bought are both checked, so a save that unlocked
    // everything would fail too.
    EXPECT_TRUE(record["skills"][1]["unlock"].get<bool>()) << "the bought skill is saved";
    EXPECT_FALSE(record["skills"][0]["unlock"].get<bool>());
}

} // namespace
