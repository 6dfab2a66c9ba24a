// Living in the free-roam worlds: the pause menu stops play and each of its buttons does what it
// says, a fall leads on (the fall screen, then back at the last save or the spawn with full health
// and mana, the monsters reset, nothing earned lost), a quick load works from the fall screen, mana
// comes back over time, and the arena's monsters give experience.
#include "app/FreeRoamCommands.h"
#include "app/ScriptDriver.h"
#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "content/GameData.h"
#include "content/arena/ArenaContent.h"
#include "content/level1/Level1Content.h"
#include "content/world/FallRespawn.h"
#include "content/world/PauseMenu.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "packages/rpg/GameConditions.h"
#include "packages/rpg/MonsterAI.h"
#include "packages/rpg/SaveLoad.h"
#include "tests/ui/MenuFixture.h"
#include "ui/SettingsManager.h"

#include <sstream>

using namespace engine;

namespace {

const std::string kPause = "PauseMenu/PauseCanvas/Card/";

class FreeRoamLifeTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        RegisterFreeRoamCommands();
        GlobalConditionC::eventVar.fill(0);
        OpenMenu();
    }
    void TearDown() override {
        Input::ResetAll();
        GlobalConditionC::eventVar.fill(0);
        MenuFixture::TearDown();
    }
    GameObject* Enter(const std::string& scene) {
        engine->LoadSceneNow(scene);
        Frames(3);
        return GameObject::FindWithTag("Player");
    }
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }
    static StatusC* Status() {
        GameObject* p = GameObject::FindWithTag("Player");
        return p ? p->GetComponent<StatusC>() : nullptr;
    }
    static content::PauseMenu* Pause() { return FindObjectOfType<content::PauseMenu>(); }
    static content::FallRespawn* Fall() { return FindObjectOfType<content::FallRespawn>(); }
    // The script's strike command, as a test script would give it.
    void Strike(int amount) {
        ScriptDriver driver([this] { Frames(1); });
        std::istringstream in("strike " + std::to_string(amount) + "\n");
        ASSERT_TRUE(driver.Load(in, nullptr));
        ASSERT_TRUE(driver.Run()) << driver.failure();
    }
    // One script line; the reason it failed, or "" when it ran.
    std::string Script(const std::string& line) {
        ScriptDriver driver([this] { Frames(1); });
        std::istringstream in(line + "\n");
        if (!driver.Load(in, nullptr)) return "does not load";
        return driver.Run() ? "" : driver.failure();
    }
    static std::string SceneName() { return SceneManager::GetActiveScene().name(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

TEST_F(FreeRoamLifeTest, ThePauseMenuStopsPlayAndEachButtonDoesWhatItSays) {
    GameObject* player = Enter(content::kLevel1Scene);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(Pause(), nullptr);
    Press(KeyCode::Escape);
    ASSERT_TRUE(Pause()->isOpen());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(rpg::GameConditions::freezeAll);
    EXPECT_TRUE(Live(kPause + "btnResume"));

    // Nothing moves while it is open: not the player on a held stick, not the clock.
    const Vector3 before = player->transform()->position();
    const float clock = Time::time();
    Input::SetGamepadAxes({0.0f, 1.0f}, {0, 0}, 0);
    Frames(30);
    Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
    EXPECT_LT(glm::distance(player->transform()->position(), before), 1e-3f);
    EXPECT_EQ(Time::time(), clock);

    // F5 still saves under the menu; the Save button saves and says so.
    Press(KeyCode::F5);
    EXPECT_EQ(PlayerPrefs::GetString(rpg::SaveLoad::kSceneKey), content::kLevel1Scene);
    PlayerPrefs::DeleteKey(rpg::SaveLoad::kSceneKey);
    Click(kPause + "btnSave");
    EXPECT_EQ(PlayerPrefs::GetString(rpg::SaveLoad::kSceneKey), content::kLevel1Scene);
    EXPECT_EQ(TextAt(kPause + "Note"), "Game saved");

    // Settings opens the settings window in place of the menu, which comes back when it closes.
    Click(kPause + "btnSettings");
    SettingsManager* settings = FindObjectOfType<SettingsManager>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Live(kPause + "btnResume"));
    settings->BackBtn();
    Frames(2);
    EXPECT_TRUE(Live(kPause + "btnResume"));
    EXPECT_TRUE(Pause()->isOpen());

    // Resume gives play back; Escape opens and closes the menu again.
    Click(kPause + "btnResume");
    EXPECT_FALSE(Pause()->isOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(rpg::GameConditions::freezeAll);
    Press(KeyCode::Escape);
    EXPECT_TRUE(Pause()->isOpen());
    Press(KeyCode::Escape);
    EXPECT_FALSE(Pause()->isOpen());

    // Load brings the saved place back (the world opens again with the player there).
    const Vector3 saved(PlayerPrefs::GetFloat("PlayerX"), PlayerPrefs::GetFloat("PlayerY"),
                        PlayerPrefs::GetFloat("PlayerZ"));
    player->transform()->SetPosition(saved + Vector3(6.0f, 0.0f, 0.0f));
    Frames(2);
    Press(KeyCode::Escape);
    Click(kPause + "btnLoad");
    Frames(3);
    ASSERT_NE(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_LT(glm::distance(GameObject::FindWithTag("Player")->transform()->position(), saved), 0.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Main menu leaves the world with the time running.
    Press(KeyCode::Escape);
    Click(kPause + "btnMainMenu");
    Frames(3);
    EXPECT_EQ(SceneName(), content::kMainMenuScene);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(rpg::GameConditions::freezeAll);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "the menu gets its pointer back";
    EXPECT_TRUE(Cursor::visible());
}

TEST_F(FreeRoamLifeTest, HomeFromLevel1TheMenuHasItsPointerBack) {
    ASSERT_NE(Enter(content::kLevel1Scene), nullptr);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked) << "the wild reach takes the cursor";
    engine->LoadSceneNow(content::kMainMenuScene); // what the home portal loads
    Frames(3);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

TEST_F(FreeRoamLifeTest, EveryFreeRoamWorldPausesOnEscape) {
    for (const std::string& scene : {content::kLevel2Scene, content::kArenaScene}) {
        SCOPED_TRACE(scene);
        Enter(scene);
        ASSERT_NE(Pause(), nullptr);
        Press(KeyCode::Escape);
        EXPECT_TRUE(Pause()->isOpen());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        Press(KeyCode::Escape);
        EXPECT_FALSE(Pause()->isOpen());
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

struct FallCase {
    const char* name;
    bool saved; // a quick save in this world before the fall
};

class FallTest : public FreeRoamLifeTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, AFallShowsTheFallScreenThenThePlayerGetsUpWithNothingEarnedLost) {
    GameObject* player = Enter(content::kLevel1Scene);
    ASSERT_NE(player, nullptr);
    // A monster comes, is hurt and led off; the player earns some experience and saves (or not).
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<rpg::MonsterAI>() != nullptr; }, 5));
    Frames(2);
    rpg::MonsterAI* monster = FindObjectOfType<rpg::MonsterAI>();
    auto* monsterStatus = monster->GetComponent<StatusC>();
    const Vector3 home = monster->transform()->position();
    monsterStatus->health = 5;
    monsterStatus->poison = true;
    StatusC* me = Status();
    me->gainEXP(130);
    const int level = me->level, exp = me->exp;
    const int coins = Coins()->Coin(), diamonds = Diamonds()->Diamond();
    const Vector3 spot = player->transform()->position() + Vector3(3.0f, 0.0f, 2.0f);
    player->transform()->SetPosition(spot);
    Frames(2);
    if (GetParam().saved) Press(KeyCode::F5);
    player->transform()->SetPosition(spot + Vector3(4.0f, 0.0f, 4.0f));
    Frames(2);
    me->mana = 3;

    Strike(100000);
    Frames(2);
    content::FallRespawn* fall = Fall();
    ASSERT_TRUE(fall->isDown());
    ASSERT_TRUE(Live("FallScreen/Title"));
    EXPECT_EQ(TextAt("FallScreen/Title"), "You fell");
    EXPECT_FALSE(player->activeSelf()) << "the body lies in its place";

    Seconds(content::kFallScreenSeconds + 0.2);
    EXPECT_FALSE(fall->isDown());
    EXPECT_FALSE(Live("FallScreen/Title"));
    ASSERT_TRUE(player->activeSelf());
    EXPECT_FALSE(me->isDead());
    EXPECT_TRUE(me->enabled());
    EXPECT_EQ(me->health, me->totalMaxHealth);
    EXPECT_GE(me->mana, me->totalMaxMana - 2);
    EXPECT_EQ(me->level, level);
    EXPECT_EQ(me->exp, exp);
    EXPECT_EQ(Coins()->Coin(), coins);
    EXPECT_EQ(Diamonds()->Diamond(), diamonds);
    const Vector3 expected =
        GetParam().saved ? spot : GameObject::Find(content::kLevel1DefaultSpawn)->transform()->position();
    EXPECT_LT(glm::distance(player->transform()->position(), expected), 0.6f);
    EXPECT_EQ(monsterStatus->health, monsterStatus->totalMaxHealth) << "the monsters around are reset";
    EXPECT_FALSE(monsterStatus->poison);
    EXPECT_LT(glm::distance(monster->transform()->position(), home), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Where, FallTest,
                         ::testing::Values(FallCase{"AtTheSave", true}, FallCase{"AtTheSpawn", false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(FreeRoamLifeTest, QuickLoadWorksFromTheFallScreen) {
    GameObject* player = Enter(content::kLevel1Scene);
    const Vector3 spot = player->transform()->position() + Vector3(-4.0f, 0.0f, 3.0f);
    player->transform()->SetPosition(spot);
    Frames(2);
    Press(KeyCode::F5);
    Strike(100000);
    Frames(2);
    ASSERT_TRUE(Fall()->isDown());
    Press(KeyCode::F6);
    Frames(3);
    GameObject* back = GameObject::FindWithTag("Player");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, player) << "the saved world opened again";
    EXPECT_FALSE(Fall()->isDown());
    EXPECT_FALSE(Status()->isDead());
    EXPECT_LT(glm::distance(back->transform()->position(), spot), 0.6f);
}

TEST_F(FreeRoamLifeTest, ManaComesBackOverTimeButNotUnderThePause) {
    Enter(content::kArenaScene);
    StatusC* me = Status();
    ASSERT_NE(me, nullptr);
    const content::FreeRoamData& regen = content::GameData::Current().freeRoam;
    me->mana = 0;
    Seconds(3.0 * regen.manaRegenInterval + 0.05);
    EXPECT_EQ(me->mana, 3 * regen.manaRegenAmount);
    Press(KeyCode::Escape);
    Seconds(3.0);
    EXPECT_EQ(me->mana, 3 * regen.manaRegenAmount) << "paused";
    Press(KeyCode::Escape);
    me->mana = me->totalMaxMana - 1;
    Seconds(3.0 * regen.manaRegenInterval + 0.05);
    EXPECT_EQ(me->mana, me->totalMaxMana) << "never above the maximum";
}

TEST_F(FreeRoamLifeTest, AnArenaMonsterGivesTheExperienceItsDataSays) {
    Enter(content::kArenaScene);
    StatusC* me = Status();
    GameObject* boar = GameObject::Find(content::kVenomBoar);
    ASSERT_NE(boar, nullptr);
    const int before = me->exp;
    const int level = me->level;
    boar->GetComponent<StatusC>()->OnDamage(100000, 0);
    Frames(3);
    EXPECT_EQ(me->level, level);
    EXPECT_EQ(me->exp - before, content::GameData::Current().freeRoam.arenaKillExp.at(content::kVenomBoar));
}

// A monster poisoned or stunned by the script's afflict command shows its ailment's particles while
// the ailment holds; a name that is no fighter, an unknown ailment and a missing time are refused.
TEST_F(FreeRoamLifeTest, AfflictedMonstersShowTheirAilment) {
    Enter(content::kArenaScene);
    GameObject* boar = GameObject::Find(content::kVenomBoar);
    ASSERT_NE(boar, nullptr);
    StatusC* status = boar->GetComponent<StatusC>();
    auto particles = [&] {
        int n = 0;
        for (ParticleSystem* p : boar->GetComponentsInChildren<ParticleSystem>())
            if (p->isVisible()) n += p->particleCount();
        return n;
    };
    EXPECT_EQ(Script("afflict " + content::kVenomBoar + " stun 1.5"), "");
    EXPECT_TRUE(status->stun);
    Seconds(0.5);
    EXPECT_GT(particles(), 0) << "stars over its head";
    Seconds(1.3);
    EXPECT_FALSE(status->stun);
    EXPECT_EQ(Script("afflict " + content::kVenomBoar + " poison 2"), "");
    EXPECT_TRUE(status->poison);
    Seconds(0.5);
    EXPECT_GT(particles(), 0) << "bubbles about it";
    const std::string boarName = content::kVenomBoar;
    for (const std::string& bad :
         std::vector<std::string>{"afflict " + boarName + " poison", "afflict " + boarName + " burn 2",
                                  "afflict Nobody stun 2", "afflict Wall North stun 2"})
        EXPECT_NE(Script(bad), "") << bad;
}

} // namespace
