// The first two missions as a new player meets them, played from a fresh install by a driver that
// only presses keys (or a pad's full-tilt stick and buttons), over ten seeds each in this process:
// stalking wins without the prey ever noticing the wolf, walking up startles it, a chase wins
// within a minute with most bites landing, and a held key keeps the wolf on one line.
#include "app/Subsystems.h"
#include "content/Content.h"
#include "content/gameplay/GameplayContent.h"
#include "engine/core/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Engine.h"
#include "levels/EventHandlerMaps.h"
#include "tests/e2e/HuntDriver.h"
#include "tests/engine/platform/TempDir.h"
#include "ui/PopupHandler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using hunt_test::Approach;
using hunt_test::HuntDriver;
using hunt_test::HuntResult;

namespace {

// Ten seeds; under the sanitizers, which play several times slower, three.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSeeds = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kSeeds = 3;
#else
constexpr int kSeeds = 10;
#endif
#else
constexpr int kSeeds = 10;
#endif
// At least `ofTen` of ten seeds, or all but one of fewer.
constexpr int Most(int ofTen) {
    return kSeeds == 10 ? ofTen : kSeeds - 1;
}
// A hunt that has not won within this much game time after the mission text closed is lost.
constexpr double kHuntSeconds = 60.0;

// A fresh install booted headless at 60 Hz with seed `seed`: its own data folder and engine.
class FreshGame {
public:
    explicit FreshGame(uint32_t seed) {
        Debug::SetConsoleLevel(spdlog::level::off);
        std::string error;
        ok_ = PlayerPrefs::Open(data_.path(), &error) && Application::SetDataFolder(data_.path(), &error);
        engine_ = std::make_unique<Engine>();
        InstallSubsystems(*engine_);
        content::RegisterAll(*engine_);
        Random::InitState(seed);
        engine_->LoadSceneNow(content::kMainMenuScene);
        Frames(5);
    }
    ~FreshGame() {
        engine_.reset();
        PlayerPrefs::Close();
    }
    bool ok() const { return ok_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->Tick(1.0 / 60.0);
    }
    // The mission the level model has selected, from its own start.
    void Enter() {
        engine_->LoadSceneNow(content::kGameplayScene);
        Frames(2);
    }
    // That mission played by a driver until its success popup or the time is up.
    HuntResult Play(hunt_test::Presser& presser, Approach approach) {
        Enter();
        HuntDriver driver(presser, approach);
        GamePlay* game = GamePlay::Registered();
        // Ten seconds for the mission text, then the hunt's minute.
        for (int frame = 0; frame < int((kHuntSeconds + 10.0) * 60.0); ++frame) {
            if (!game || game->popup) break;
            driver.Step();
            presser.Pump();
            Frames(1);
        }
        const bool won =
            game && game->popup &&
            game->popup->GetComponent<PopupHandler>()->windowType == PopupHandler::WindowType::LevelUp;
        HuntResult r = driver.Finish(won);
        // The success popup comes 1.5 s after the killing bite.
        r.won = won && r.seconds <= kHuntSeconds + 1.5;
        Frames(2);
        return r;
    }
    // Which mission is selected now, as the player reads it ("1.1.2").
    static std::string Selected() {
        EventHandlerMaps* levels = EventHandlerMaps::Registered();
        Missions* m = levels ? levels->ActiveMission() : nullptr;
        return m ? "1.1." + std::to_string(m->Id + 1) : "none";
    }

private:
    engine::test::TempDir data_;
    std::unique_ptr<Engine> engine_;
    bool ok_ = false;
};

struct SeedRun {
    HuntResult first, second; // missions 1.1.1 and 1.1.2
};

// Plays missions 1.1.1 and then 1.1.2 (the one the win unlocks) from a fresh install per seed.
template <class MakePresser>
std::vector<SeedRun> PlaySeeds(Approach approach, MakePresser make, bool both = true) {
    std::vector<SeedRun> runs;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        FreshGame game{uint32_t(seed)};
        EXPECT_TRUE(game.ok());
        auto presser = make();
        SeedRun run;
        EXPECT_EQ(FreshGame::Selected(), "1.1.1");
        run.first = game.Play(*presser, approach);
        if (both && run.first.won) {
            EXPECT_EQ(FreshGame::Selected(), "1.1.2") << "seed " << seed;
            run.second = game.Play(*presser, approach);
        }
        runs.push_back(run);
    }
    return runs;
}

void Report(const char* what, const std::vector<SeedRun>& runs) {
    std::printf("%s\n seed | 1.1.1 won  s  fled bites | 1.1.2 won  s  fled bites\n", what);
    auto cell = [](const HuntResult& r) {
        char b[64];
        std::snprintf(b, sizeof b, "%s %5.1f %s %2d/%-2d", r.won ? "yes" : " no", r.seconds,
                      r.fled ? "yes" : " no", r.bitesLanded, r.bitesPressed);
        return std::string(b);
    };
    for (size_t i = 0; i < runs.size(); ++i)
        std::printf(" %4zu | %s | %s\n", i + 1, cell(runs[i].first).c_str(), cell(runs[i].second).c_str());
}

int Count(const std::vector<SeedRun>& runs, bool (*test)(const HuntResult&), bool second) {
    int n = 0;
    for (const SeedRun& r : runs)
        n += test(second ? r.second : r.first);
    return n;
}

void ExpectMostBitesLand(const std::vector<SeedRun>& runs) {
    int pressed = 0, landed = 0;
    for (const SeedRun& r : runs)
        for (const HuntResult* h : {&r.first, &r.second}) {
            pressed += h->bitesPressed;
            landed += h->bitesLanded;
        }
    EXPECT_GT(pressed, 0);
    EXPECT_GE(2 * landed, pressed) << landed << " of " << pressed << " bites landed";
}

auto Keyboard = [] { return std::make_unique<hunt_test::KeyboardPresser>(); };

// Stalking (never running): both missions won in time without a hunted animal ever fleeing.
TEST(KeyboardHunt, StalkingWinsTheFirstTwoMissionsUnnoticed) {
    const std::vector<SeedRun> runs = PlaySeeds(Approach::Stalk, Keyboard);
    Report("stalking, keyboard", runs);
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.won && !r.fled; }, false),
              Most(8));
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.won && !r.fled; }, true),
              Most(8));
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.won; }, false),
              Most(9));
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.won; }, true),
              Most(9));
    ExpectMostBitesLand(runs);
}

// Walking up to the same animals startles them before any bite; running after them then wins in
// time, since a fleeing animal tires into a trot.
TEST(KeyboardHunt, WalkingUpStartlesThePreyAndTheChaseWins) {
    const std::vector<SeedRun> runs = PlaySeeds(Approach::Walk, Keyboard);
    Report("walking up, then chasing, keyboard", runs);
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.fledUnbitten; }, false),
              Most(8));
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.fledUnbitten; }, true),
              Most(8));
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.won; }, false),
              Most(9));
    EXPECT_GE(Count(
                  runs, [](const HuntResult& r) { return r.won; }, true),
              Most(9));
    ExpectMostBitesLand(runs);
}

} // namespace

namespace {

auto Gamepad = [] { return std::make_unique<hunt_test::GamepadPresser>(); };

// Holding one direction for 3 s: the wolf turns to where it points on screen when pressed, its
// heading settles within 0.5 s and then stays within a few degrees, and its path is a straight
// line, while the camera swings round behind it.
template <class MakePresser> void ExpectAHeldDirectionHoldsItsLine(MakePresser make) {
    FreshGame game{1};
    ASSERT_TRUE(game.ok());
    auto presser = make();
    // Into the mission, the text closed by the menu press.
    game.Enter();
    GamePlay* mission = GamePlay::Registered();
    ASSERT_TRUE(mission && mission->player);
    for (int i = 0; i < 120 && mission->DailogCanvas->activeInHierarchy(); ++i) {
        hunt_test::Controls c;
        c.submit = i % 20 < 3;
        presser->Apply(c);
        presser->Pump();
        game.Frames(1);
    }
    ASSERT_FALSE(mission->DailogCanvas->activeInHierarchy()) << "the menu press starts the hunt";
    presser->Apply(hunt_test::Controls{});
    presser->Pump();
    game.Frames(30);
    Transform* wolf = mission->player->transform();
    Vector3 view = GameObject::FindWithTag("MainCamera")->transform()->forward();
    const float viewYaw = std::atan2(view.x, view.z) * Mathf::Rad2Deg;

    hunt_test::Controls right;
    right.direction = 2;
    std::vector<float> headings;
    std::vector<Vector3> path;
    for (int i = 0; i < 180; ++i) {
        presser->Apply(right);
        presser->Pump();
        game.Frames(1);
        headings.push_back(wolf->eulerAngles().y);
        path.push_back(wolf->position());
    }
    presser->Apply(hunt_test::Controls{});
    presser->Pump();
    const float settled = headings.back();
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(viewYaw + 90.0f, settled)), 5.0f) << "it goes right on screen";
    for (size_t i = 30; i < headings.size(); ++i)
        ASSERT_LT(std::fabs(Mathf::DeltaAngle(settled, headings[i])), 3.0f) << "frame " << i;
    // Every point after the turn lies on the line from there to the end.
    const Vector3 a = path[30], b = path.back();
    Vector3 along = b - a;
    along.y = 0.0f;
    ASSERT_GT(glm::length(along), 10.0f) << "it moved";
    along = glm::normalize(along);
    float worst = 0.0f;
    for (size_t i = 30; i < path.size(); ++i) {
        Vector3 d = path[i] - a;
        d.y = 0.0f;
        worst = std::max(worst, std::fabs(d.x * along.z - d.z * along.x));
    }
    EXPECT_LT(worst, 0.2f) << "the path strays from a straight line";
}

TEST(KeyboardHunt, AHeldKeyHoldsItsLine) {
    ExpectAHeldDirectionHoldsItsLine(Keyboard);
}

TEST(GamepadHunt, AStickHeldAtFullTiltHoldsItsLine) {
    ExpectAHeldDirectionHoldsItsLine(Gamepad);
}

TEST(GamepadHunt, StalkingWithTheStalkButtonWinsUnnoticedAndWalkingUpStartles) {
    const std::vector<SeedRun> stalk = PlaySeeds(Approach::Stalk, Gamepad);
    Report("stalking, gamepad", stalk);
    EXPECT_GE(Count(
                  stalk, [](const HuntResult& r) { return r.won && !r.fled; }, false),
              Most(8));
    EXPECT_GE(Count(
                  stalk, [](const HuntResult& r) { return r.won && !r.fled; }, true),
              Most(8));
    const std::vector<SeedRun> walk = PlaySeeds(Approach::Walk, Gamepad);
    Report("walking up, then chasing, gamepad", walk);
    EXPECT_GE(Count(
                  walk, [](const HuntResult& r) { return r.fledUnbitten; }, false),
              Most(8));
    EXPECT_GE(Count(
                  walk, [](const HuntResult& r) { return r.won; }, false),
              Most(9));
    EXPECT_GE(Count(
                  walk, [](const HuntResult& r) { return r.won; }, true),
              Most(9));
    ExpectMostBitesLand(stalk);
    ExpectMostBitesLand(walk);
}

} // namespace
