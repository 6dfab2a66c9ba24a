// Free roam end to end through the input layer, in one headless run: buy a skill in the menu, then
// Explore from the main menu into Level1 through the loading window; talk to the old stag through
// every page; fall to a monster-strength blow and get up at the spawn with everything kept; bring
// monsters down with the bite and the bought skill until the gate opens; travel to Level2 and back;
// take the south portal into the Arena, open the pause menu there and go to the main menu with it;
// then play mission 0 and walk through the valley's portal into Level1, with the balances and saves
// as they should be.
#include "app/FreeRoamCommands.h"
#include "app/ScriptDriver.h"
#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "content/arena/ArenaContent.h"
#include "content/level1/Level1Content.h"
#include "content/world/FallRespawn.h"
#include "content/world/PauseMenu.h"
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
#include <sstream>

using namespace engine;

namespace {

class FreeRoamTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        RegisterFreeRoamCommands();
    }
    // A script line, as a test script gives it (the script driver's own table).
    void Script(const std::string& line) {
        ScriptDriver driver([this] { Frames(1); });
        std::istringstream in(line + "\n");
        ASSERT_TRUE(driver.Load(in, nullptr));
        ASSERT_TRUE(driver.Run()) << driver.failure();
    }
    void TearDown() override {
        Input::ResetAll();
        GlobalConditionC::eventVar.fill(0);
        MenuFixture::TearDown();
    }
    static GameObject* Player() { return GameObject::FindWithTag("Player"); }
    static std::string SceneName() { return SceneManager::GetActiveScene().name(); }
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
        const Vector3 dir = glm::length(to) > 1e-3f ? glm::normalize(to) : Vector3(0, 0, 1);
        Vector3 forward(0, 0, 1);
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) forward = cam->transform()->forward();
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
        const Vector3 right(forward.z, 0.0f, -forward.x);
        Input::SetGamepadAxes(glm::vec2(glm::dot(dir, right), glm::dot(dir, forward)) * scale, {0, 0}, 0);
    }
    static float FlatDistance(const Vector3& a, const Vector3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    // Walks (running when far) until within `radius` of `target`, or until `until` holds.
    bool WalkTo(const Vector3& target, float radius, double seconds,
                const std::function<bool()>& until = {}) {
        const bool done = RunUntil(
            [&] {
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
        Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
        Input::SetKey(KeyCode::LeftShift, false);
        Frames(1);
        return done;
    }
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    static Vector3 PositionOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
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
            if (!p || !s || s->isDead()) continue;
            const float d = FlatDistance(m->transform()->position(), p->transform()->position());
            if (d < bestD) bestD = d, best = m;
        }
        return best;
    }
    // A stand-in for the population showcase while that scene is not part of the game: its arrival
    // point and its portal back to Level1.
    void EnsureLevel2() {
        if (engine->FindScene(content::kLevel2Scene)) return;
        engine->RegisterScene({content::kLevel2Scene, -1, nullptr, [](Scene&, std::any&) {
                                   GameObject* ground = GameObject::Create("Ground");
                                   ground->transform()->SetPosition({0, -0.5f, 0});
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

TEST_F(FreeRoamTest, ExploreFallGetUpClearTheGateVisitEveryWorldPauseAndComeBackThroughTheValley) {
    OpenMenu();
    const int coins = Coins()->Coin();
    const int diamonds = Diamonds()->Diamond();

    // Buy Lightning Pounce (skill 1) in the skill panel, back to the main menu, and Explore.
    Click(kPlay);
    Click(kChars + "/TabSKILLS");
    Click(kChars + "/winSkills/SkillList/Skill1");
    Click(kChars + "/winSkills/SkillDetail/btnBuySkill");
    const int price = diamonds - Diamonds()->Diamond();
    ASSERT_GT(price, 0);
    Click(kChars + "/TabANIMALS");
    Click(kBack);
    ASSERT_TRUE(Live(kMenu + "/Side/btnExplore"));
    Click(kMenu + "/Side/btnExplore");
    EXPECT_TRUE(Live("Loading(Clone)")) << "through the loading window";
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kLevel1Scene; }, 20));
    Frames(3);
    EXPECT_EQ(GlobalValue::TotalCoins(), coins);
    ASSERT_NE(Player(), nullptr);
    EXPECT_LT(FlatDistance(Player()->transform()->position(), PositionOf(content::kLevel1DefaultSpawn)), 0.5f)
        << "arrives at the default spawn point";
    auto* attack = Player()->GetComponent<rpg::CharacterAttack>();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->SkillAt(0), nullptr) << "not bought: locked";
    ASSERT_NE(attack->SkillAt(1), nullptr);
    EXPECT_EQ(attack->SkillAt(1)->coolDown, 8.0f) << "the record's cool-down";

    // A fall: the fall screen, then up again at the spawn, healed, with the experience kept.
    PlayerStatus()->gainEXP(60);
    const int exp = PlayerStatus()->exp, level = PlayerStatus()->level;
    Script("strike 100000");
    Frames(2);
    ASSERT_TRUE(FindObjectOfType<content::FallRespawn>()->isDown());
    EXPECT_TRUE(Live("FallScreen/Title"));
    ASSERT_TRUE(RunUntil([] { return !FindObjectOfType<content::FallRespawn>()->isDown(); }, 5));
    Frames(2);
    ASSERT_TRUE(PlayerStatus() && !PlayerStatus()->isDead());
    EXPECT_EQ(PlayerStatus()->health, PlayerStatus()->totalMaxHealth);
    EXPECT_EQ(PlayerStatus()->exp, exp);
    EXPECT_EQ(PlayerStatus()->level, level);
    EXPECT_LT(FlatDistance(Player()->transform()->position(), PositionOf(content::kLevel1DefaultSpawn)),
              0.6f);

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
    for (size_t page = 0; page < talk->pages.size(); ++page) {
        EXPECT_EQ(talk->page(), int(page));
        Press(KeyCode::E); // the page at once
        Press(KeyCode::E); // on to the next
    }
    EXPECT_FALSE(talk->isRunning());
    EXPECT_TRUE(GlobalConditionC::freezeAll) << "held while the stag walks";
    auto* event = stag->GetComponent<rpg::EventActivator>();
    ASSERT_TRUE(RunUntil([&] { return !event->isRunning(); }, 15));
    EXPECT_LT(glm::distance(stag->transform()->position(), PositionOf("StagLookout")), 0.21f);
    EXPECT_FALSE(GlobalConditionC::freezeAll) << "the event is over";

    // Three monsters down with the bite (Left Ctrl) and the bought skill (key 2); the gate opens.
    const int levelBefore = PlayerStatus()->level, expBefore = PlayerStatus()->exp;
    int casts = 0;
    const bool gateOpen = RunUntil(
        [&] {
            if (GlobalConditionC::eventVar[content::kMonsterKillEvent] >= content::kGateKills) return true;
            StatusC* me = PlayerStatus();
            if (!me || me->isDead()) return false;
            rpg::MonsterAI* target = NearestMonster();
            if (!target) {
                Steer(PositionOf("MonsterPoint 0"));
                return false;
            }
            const Vector3 there = target->transform()->position();
            const float d = FlatDistance(Player()->transform()->position(), there);
            Steer(there, d < 2.0f ? 0.2f : 1.0f);
            Input::SetKey(KeyCode::LeftShift, d > 8.0f);
            const int64_t f = Time::frameCount();
            if (d < 9.0f && d > 3.0f && attack->CooldownLeft(1) <= 0.0f && me->mana >= 10 && f % 6 == 0) {
                Input::SetKey(KeyCode::Alpha2, true);
                ++casts;
            } else {
                Input::SetKey(KeyCode::Alpha2, false);
            }
            Input::SetKey(KeyCode::LeftControl, d < 2.6f && f % 10 < 5);
            return false;
        },
        90);
    Input::ResetAll();
    Frames(2);
    ASSERT_TRUE(gateOpen);
    ASSERT_TRUE(RunUntil([&] { return PlayerStatus() && !PlayerStatus()->isDead(); }, 5))
        << "up again after any fall";
    EXPECT_GT(casts, 0);
    EXPECT_TRUE(PlayerStatus()->level > levelBefore || PlayerStatus()->exp > expBefore)
        << "the corpses gave experience";
    Frames(2);
    EXPECT_EQ(GameObject::Find("North Gate"), nullptr) << "the condition deleted the gate";

    // Through the gate to Level2 and back, arriving by the portal.
    EnsureLevel2();
    GameObject* toLevel2 = GameObject::Find("Portal to Level2");
    ASSERT_NE(toLevel2, nullptr);
    const Vector3 gap = PositionOf("StagLookout") + Vector3(5, 0, 3);
    WalkTo(gap, 1.0f, 20);
    ASSERT_TRUE(WalkTo(toLevel2->transform()->position(), 0.4f, 30,
                       [] { return SceneName() == content::kLevel2Scene; }));
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kLevel2Scene; }, 5));
    Frames(3);
    TeleporterC* back = nullptr;
    for (TeleporterC* t : FindObjectsOfType<TeleporterC>())
        if (t->teleportToMap == content::kLevel1Scene) back = t;
    ASSERT_NE(back, nullptr) << "Level2 has a portal back";
    ASSERT_TRUE(
        WalkTo(back->transform()->position(), 0.4f, 60, [] { return SceneName() == content::kLevel1Scene; }));
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kLevel1Scene; }, 5));
    Frames(3);
    EXPECT_LT(FlatDistance(Player()->transform()->position(), PositionOf(content::kLevel1FromLevel2)), 0.5f);
    EXPECT_EQ(GameObject::Find("North Gate"), nullptr) << "the gate stays open";

    // South to the Arena: its pause menu stops the round, and Main menu leaves for the menu.
    WalkTo(PositionOf("StagLookout") + Vector3(5, 0, -4), 1.0f, 20);
    GameObject* toArena = GameObject::Find("Portal to the Arena");
    ASSERT_NE(toArena, nullptr);
    ASSERT_TRUE(WalkTo(toArena->transform()->position(), 0.4f, 60,
                       [] { return SceneName() == content::kArenaScene; }));
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kArenaScene; }, 5));
    Frames(3);
    Press(KeyCode::Escape);
    ASSERT_TRUE(FindObjectOfType<content::PauseMenu>()->isOpen());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Click("PauseMenu/PauseCanvas/Card/btnMainMenu");
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kMainMenuScene; }, 5));
    Frames(5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Coins()->Coin(), coins) << "nothing was paid or taken";
    EXPECT_EQ(Diamonds()->Diamond(), diamonds - price);

    // The valley's portal still leads into the wild reach: mission 0, then out to its west edge.
    Click(kPlay);
    Click(kCharsPlay);
    Click(kStart);
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kGameplayScene; }, 20));
    Frames(3);
    GamePlay* game = GamePlay::Registered();
    ASSERT_TRUE(game && game->DailogCanvas);
    ASSERT_TRUE(ui::Click(game->DailogCanvas->GetComponentInChildren<Button>()).ok);
    Frames(2);
    GameObject* portal = GameObject::Find("Portal to Level1");
    ASSERT_NE(portal, nullptr);
    ASSERT_TRUE(WalkTo(portal->transform()->position(), 0.5f, 60,
                       [] { return SceneName() == content::kLevel1Scene; }));
    ASSERT_TRUE(RunUntil([] { return SceneName() == content::kLevel1Scene; }, 5));
    Frames(3);
    EXPECT_EQ(GlobalValue::TotalCoins(), coins) << "leaving through the portal pays nothing";
    ASSERT_NE(Player(), nullptr);
    EXPECT_LT(FlatDistance(Player()->transform()->position(), PositionOf(content::kLevel1FromValley)), 0.5f)
        << "arrives at the valley's spawn point";
    EXPECT_EQ(PlayerStatus()->spawnPointName, content::kLevel1FromValley);
    EXPECT_NEAR(PlayerPrefs::GetFloat("PlayerX"), PositionOf(content::kLevel1FromValley).x, 0.5f);
    std::ifstream saved(data.path() / "saveload.json");
    ASSERT_TRUE(saved.good());
    const nlohmann::json record = nlohmann::json::parse(saved);
    EXPECT_TRUE(record["skills"][1]["unlock"].get<bool>()) << "the bought skill is saved";
    EXPECT_FALSE(record["skills"][0]["unlock"].get<bool>());
}

} // namespace
