// The combat and world pieces placed in Level1, each doing its job where a player meets it: the
// signpost's boards (TextDialogue pages), the moon shrine's magic barrier and faith, the pack shrine's
// companion (learned for good; the wolf passes through the player), the claws that stay on the
// caster, the bolt whose forks strike with its damage, the lynx that silences and the panther that
// webs, the portals' marks on the minimaps (Level1's and Level2's) and the stag that keeps its distance.
#include "combat/BulletChildGetDamageC.h"
#include "combat/BulletSetParentC.h"
#include "combat/StatusC.h"
#include "content/arena/ArenaContent.h"
#include "content/level1/Level1Content.h"
#include "content/world/MinimapIcon.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/DialogueStep.h"
#include "packages/rpg/EventActivator.h"
#include "packages/rpg/MonsterAI.h"
#include "tests/GameFixture.h"
#include "ui/TextDialogue.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

// Plays the real Level1 scene through key presses and frames. A test calls Enter first, then
// places the player or a monster, sends input, and runs frames until the result can be read from
// the live components. Player, Status and Attack look the player up by tag on each call, so they
// follow a scene reload, but Status and Attack dereference it unchecked and need a successful
// Enter before them.
class Level1PiecesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        // The data folder is set before the first scene loads; on failure the ASSERT leaves SetUp,
        // so no scene is loaded.
        ASSERT_TRUE(Application::SetDataFolder(data.path(), &error)) << error;
        engine->LoadSceneNow(content::kMainMenuScene);
        Frames(3);
    }
    void TearDown() override {
        // Input state is static, so a key still held when a test stops early would otherwise carry
        // into the next one.
        Input::ResetAll();
        GameFixture::TearDown();
    }
    GameObject* Enter() {
        engine->LoadSceneNow(content::kLevel1Scene);
        Frames(3);
        return GameObject::FindWithTag("Player");
    }
    static GameObject* Player() { return GameObject::FindWithTag("Player"); }
    static StatusC* Status() { return Player()->GetComponent<StatusC>(); }
    static rpg::CharacterAttack* Attack() { return Player()->GetComponent<rpg::CharacterAttack>(); }
    // Runs one frame with the key down and one with it up, so two calls in a row count as two
    // separate presses.
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    // Stands the player `distance` from `target` on the side `from` points to, facing it.
    void StandBy(GameObject* target, Vector3 from, float distance) {
        // Flattened so that only the compass direction counts; from must keep a horizontal part,
        // as a zero vector cannot be normalized.
        from.y = 0.0f;
        from = glm::normalize(from);
        Vector3 at = target->transform()->position() + from * distance;
        at.y = target->transform()->position().y + 0.05f;
        Player()->transform()->SetPosition(at);
        // The yaw points against from: for (0, 0, -1) it is atan2(0, 1) = 0 degrees, so a player
        // standing on the -z side looks along +z at the target.
        Player()->transform()->SetEulerAngles({0.0f, glm::degrees(std::atan2(-from.x, -from.z)), 0.0f});
        Frames(3);
    }
    // Checks `target` with the key and reads every page; returns the pages shown.
    std::vector<std::string> CheckAndRead(GameObject* target) {
        std::vector<std::string> shown;
        Press(KeyCode::E);
        Frames(2);
        auto* talk = target->GetComponent<rpg::DialogueStep>();
        // At most ten pages are read, so a dialogue that never ends cannot hang the test. A target
        // without a DialogueStep gives an empty list.
        for (int guard = 0; guard < 10 && talk && talk->isRunning(); ++guard) {
            // The text is taken before the two presses that move the dialogue on; afterwards it
            // could belong to another page.
            shown.push_back(talk->pageText());
            Press(KeyCode::E);
            Press(KeyCode::E);
        }
        Frames(3);
        return shown;
    }
    // Unlike Press, runs no frame after the release, so the caller's RunUntil sees the state
    // straight after the key went down.
    void Cast(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
    }
    // A monster of `kind` right in front of the player, facing it, that always lands its ailment.
    GameObject* MonsterBeside(const std::string& kind) {
        GameObject* player = Player();
        const Vector3 ahead = player->transform()->position() + player->transform()->forward() * 1.6f;
        // In glm's right-handed default quatLookAt turns local -Z along the given direction, so
        // the monster's +Z points back at the player.
        GameObject* monster = Instantiate(Resources::Load(kind), ahead,
                                          glm::quatLookAt(player->transform()->forward(), Vector3(0, 1, 0)));
        // Set before another frame runs, so chance plays no part in even the first hit.
        monster->GetComponent<rpg::CharacterAttack>()->inflictChance = 100;
        return monster;
    }
    // Tests done before each frame and once more after the last, so a condition that already holds
    // costs no frame. Time is counted at 60 frames a second: 2 seconds allow 120 frames.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

TEST_F(Level1PiecesTest, TheSignpostReadsOutItsBoards) {
    ASSERT_NE(Enter(), nullptr);
    GameObject* sign = GameObject::Find("Signpost");
    ASSERT_NE(sign, nullptr);
    StandBy(sign, sign->transform()->forward(), 1.3f);
    const std::vector<std::string> pages = CheckAndRead(sign);
    ASSERT_EQ(pages.size(), 2u);
    // The expected text is built by TextDialogue itself, so the check follows its page layout
    // instead of repeating it.
    TextDialogue first{"THE WILD REACH", "North: the old gate, and beyond it the far valleys.",
                       "West: the monster field. Mind the thorns.", ""};
    EXPECT_EQ(pages[0], first.Page());
    EXPECT_NE(pages[1].find("South: the Arena"), std::string::npos);
}

TEST_F(Level1PiecesTest, TheMoonShrineGrantsTheMagicBarrierAndFaith) {
    ASSERT_NE(Enter(), nullptr);
    GameObject* shrine = GameObject::Find("Moon Shrine");
    ASSERT_NE(shrine, nullptr);
    StandBy(shrine, Vector3(0, 0, -1), 1.7f);
    EXPECT_EQ(CheckAndRead(shrine).size(), 1u);
    StatusC* me = Status();
    EXPECT_TRUE(me->mbarrier);
    EXPECT_TRUE(me->faith);
    EXPECT_GT(me->buffMdef, 0);
    EXPECT_EQ(me->addMatk, me->matk + me->buffMatk);
    // Without this the sum above would also hold for a buff of zero.
    EXPECT_GT(me->buffMatk, 0);
}

TEST_F(Level1PiecesTest, ThePackShrineTeachesTheCompanionForGoodAndTheWolfPassesThePlayer) {
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(Attack()->SkillAt(content::kCompanionShortcut), nullptr) << "not learned yet";
    GameObject* shrine = GameObject::Find("Pack Shrine");
    ASSERT_NE(shrine, nullptr);
    StandBy(shrine, Vector3(0, 0, 1), 1.7f);
    CheckAndRead(shrine);
    ASSERT_NE(Attack()->SkillAt(content::kCompanionShortcut), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(content::kCompanionSkillKey), 1);

    // Full mana, so the cast cannot fail for want of it.
    Status()->mana = Status()->totalMaxMana;
    Cast(KeyCode::Alpha5);
    ASSERT_TRUE(RunUntil([&] { return bool(Attack()->pet); }, 3));
    GameObject* wolf = Attack()->pet.get();
    EXPECT_EQ(wolf->name, content::kSpiritWolf);
    // At 60 frames a second this is about 0.33 s, comfortably past that delay.
    Frames(20); // the companion's 0.2 s
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(Player()->GetComponent<Collider>(), wolf->GetComponent<Collider>()));

    // Learned for good: the next visit has it on the bar from the start.
    ASSERT_NE(Enter(), nullptr);
    // Attack() is called afresh because Enter has loaded the scene again; a pointer kept from the
    // first visit would belong to the old player.
    EXPECT_NE(Attack()->SkillAt(content::kCompanionShortcut), nullptr);
}

TEST_F(Level1PiecesTest, TheClawsStayOnTheCasterAndTheBoltsForksStrikeWithItsDamage) {
    ASSERT_NE(Enter(), nullptr);
    rpg::CharacterAttack* attack = Attack();
    // Puts skills 0 and 1 on the first two shortcuts, which the keys 1 and 2 cast below. The one
    // mana refill has to cover both casts.
    attack->skillShortcuts[0] = 0;
    attack->skillShortcuts[1] = 1;
    Status()->mana = Status()->totalMaxMana;
    Cast(KeyCode::Alpha1);
    ASSERT_TRUE(RunUntil([] { return FindObjectOfType<BulletSetParentC>() != nullptr; }, 2));
    Frames(2);
    BulletSetParentC* claws = FindObjectOfType<BulletSetParentC>();
    ASSERT_NE(claws, nullptr);
    EXPECT_EQ(claws->transform()->parent(), Player()->transform()) << "rides on the caster";
    const Vector3 before = claws->transform()->position();
    // Moving the caster 2 units along x must carry the claws the same 2 units within one frame,
    // which a copy merely spawned at the caster's position would not do.
    Player()->transform()->SetPosition(Player()->transform()->position() + Vector3(2.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(claws->transform()->position().x - before.x, 2.0f, 0.01f);
    EXPECT_TRUE(Status()->brave) << "and leaves the caster braver";
    Frames(40);
    EXPECT_EQ(FindObjectOfType<BulletSetParentC>(), nullptr) << "gone after its moment";

    Frames(30);
    Cast(KeyCode::Alpha2);
    // Waits for two forks at least, so the loop over them further down cannot pass by finding
    // none.
    ASSERT_TRUE(RunUntil([] { return FindObjectsOfType<BulletChildGetDamageC>().size() >= 2; }, 2));
    Frames(2);
    rpg::Bullet* bolt = nullptr;
    // The forks carry a Bullet too, so the bolt is picked as the one without
    // BulletChildGetDamageC. The name is matched in part, which also keeps other bullets out.
    for (rpg::Bullet* b : FindObjectsOfType<rpg::Bullet>())
        if (!b->GetComponent<BulletChildGetDamageC>() &&
            b->gameObject()->name.find("Pounce") != std::string::npos)
            bolt = b;
    ASSERT_NE(bolt, nullptr);
    for (BulletChildGetDamageC* fork : FindObjectsOfType<BulletChildGetDamageC>()) {
        EXPECT_EQ(fork->master.get(), bolt->gameObject());
        EXPECT_EQ(fork->GetComponent<rpg::Bullet>()->totalDamage, bolt->totalDamage);
        // Rules out a match between trivial damage values of 0 or 1.
        EXPECT_GT(bolt->totalDamage, 1);
    }
}

// Pairs a monster's template name with the StatusC flag its bite must raise. The name is held by
// address, so it must outlive the tests.
struct AilmentCase {
    const std::string* monster;
    bool StatusC::*flag;
};

class Level1AilmentTest : public Level1PiecesTest, public ::testing::WithParamInterface<AilmentCase> {};

// Waits up to 10 seconds for the monster to land its own attack instead of setting the flag by
// hand, then tries a skill while the ailment still holds.
TEST_P(Level1AilmentTest, TheMonstersBiteHoldsItsAilment) {
    ASSERT_NE(Enter(), nullptr);
    MonsterBeside(*GetParam().monster);
    StatusC* me = Status();
    ASSERT_TRUE(RunUntil([&] { return me->*GetParam().flag; }, 10)) << *GetParam().monster;
    Attack()->skillShortcuts[1] = 1;
    // With the mana full, a refused cast cannot be put down to its cost. No frame runs between the
    // bite and the cast, so the ailment has no time to lapse.
    me->mana = me->totalMaxMana;
    EXPECT_FALSE(Attack()->CastSkill(1)) << "no skill while silenced or webbed";
}

INSTANTIATE_TEST_SUITE_P(Bites, Level1AilmentTest,
                         ::testing::Values(AilmentCase{&content::kHexLynxTemplate, &StatusC::silence},
                                           AilmentCase{&content::kWebStalkerTemplate, &StatusC::web}),
                         [](const auto& c) {
                             // Names follow the order of the values above. A third case would also
                             // be called Web, and googletest needs unique names, so extend this
                             // along with the list.
                             return c.index == 0 ? std::string("Silence") : std::string("Web");
                         });

TEST_F(Level1PiecesTest, EveryPortalIsMarkedOnTheMinimapTowardWhereItLies) {
    ASSERT_NE(Enter(), nullptr);
    Frames(2);
    int portals = 0;
    for (content::MinimapIcon* icon : FindObjectsOfType<content::MinimapIcon>()) {
        ++portals;
        ASSERT_NE(icon->marker(), nullptr) << icon->gameObject()->name;
        ASSERT_NE(icon->GetComponentInChildren<MeshRenderer>(), nullptr);
    }
    EXPECT_EQ(portals, 3) << "Level2, home and the Arena";
    // Level2 has a map too, with its portal back on it.
    engine->LoadSceneNow(content::kLevel2Scene);
    Frames(3);
    // The list is fetched again after the load, since the icons found before belonged to Level1.
    std::vector<content::MinimapIcon*> level2 = FindObjectsOfType<content::MinimapIcon>();
    ASSERT_EQ(level2.size(), 1u);
    EXPECT_NE(level2[0]->marker(), nullptr);
    // On the map it sits where it is seen; off the map, at the edge toward it.
    struct Case {
        glm::vec2 viewport, expected;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0}},    {{0.75f, 0.5f}, {50, 0}}, {{3.0f, 0.5f}, {93, 0}},
        {{0.5f, -2.0f}, {0, -93}}, {{2.5f, 2.5f}, {93, 93}},
    };
    for (const Case& c : cases) {
        // The offset from the map's centre is (viewport - 0.5) * 200, so 0.75 gives 50. 3.0 would
        // give 500 and is held at 93, half the map less half of the 14 passed in: 100 - 7.
        const glm::vec2 at = content::MinimapIcon::MarkerPosition(c.viewport, {200, 200}, 14);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
    }
}

TEST_F(Level1PiecesTest, TheStagKeepsItsDistanceFromThePlayer) {
    ASSERT_NE(Enter(), nullptr);
    GameObject* stag = GameObject::Find("Old Stag");
    ASSERT_NE(stag, nullptr);
    // Puts the player about 0.36 units from the stag, well inside the distance it must keep, so
    // the check passes only if the two are moved apart within two frames.
    Player()->transform()->SetPosition(stag->transform()->position() + Vector3(0.3f, 0.0f, 0.2f));
    Frames(2);
    Vector3 d = stag->transform()->position() - Player()->transform()->position();
    // Height is dropped, so a step in the ground between them cannot pass for distance.
    d.y = 0.0f;
    EXPECT_GE(glm::length(d), 1.59f);
}

} // namespace
