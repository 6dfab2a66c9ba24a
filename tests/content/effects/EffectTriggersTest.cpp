// What sets the world's small effects off: a splash where a watched body breaks the water going
// in and every few strides while it wades, never for what is not watched; dust at a runner's feet
// only above a running pace.
#include "content/arena/ArenaContent.h"
#include "content/effects/RunDust.h"
#include "content/effects/SplashWatcher.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Resources.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;
using content::RunDust;
using content::SplashWatcher;

namespace {

using EffectTriggers = CombatFixture;

// The surface lies at height 5. Bodies start at 6 and are moved to 4.5, so each crossing is one
// jump between frames and not a slow sink.
TEST_F(EffectTriggers, SplashOnEnteringAndWadingOnlyForWatchedBodies) {
    GameObject* water = GameObject::Create("Water");
    water->transform()->SetPosition({0, 5, 0});
    auto* watcher = water->AddComponent<SplashWatcher>();
    watcher->splash = Resources::Load(content::kSplash);
    GameObject* wolf = GameObject::Create("Wolf");
    wolf->SetTag("Player");
    wolf->transform()->SetPosition({0, 6, 0});
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({3, 6, 0});
    // The watcher must first see both bodies above the water, or there would be no crossing to
    // notice.
    Frames(2);
    wolf->transform()->SetPosition({0, 4.5f, 0});
    rock->transform()->SetPosition({3, 4.5f, 0});
    Frames(2);
    EXPECT_EQ(watcher->splashes(), 1) << "the wolf went in; the untagged rock is not watched";
    ASSERT_TRUE(GameObject::Find(content::kSplash + "(Clone)"));
    // The splash belongs at the surface, 5, and not at the wolf's own height of 4.5.
    EXPECT_FLOAT_EQ(GameObject::Find(content::kSplash + "(Clone)")->transform()->position().y, 5.0f);
    wolf->transform()->SetPosition({1.0f, 4.5f, 0});
    Frames(1);
    EXPECT_EQ(watcher->splashes(), 1) << "a metre of wading is less than a stride";
    // One more metre makes two since the entry splash, so distance adds up over frames until it
    // passes a stride.
    wolf->transform()->SetPosition({2.0f, 4.5f, 0});
    Frames(1);
    EXPECT_EQ(watcher->splashes(), 2);
    wolf->transform()->SetPosition({2.0f, 6.0f, 0});
    Frames(1);
    // Comes back at the same x, so no wading distance can account for the third splash.
    wolf->transform()->SetPosition({2.0f, 4.5f, 0});
    Frames(1);
    EXPECT_EQ(watcher->splashes(), 3) << "out and in again";
}

TEST_F(EffectTriggers, DustRisesOnlyAtARun) {
    GameObject* wolf = GameObject::Create("Wolf");
    RunDust* dust = RunDust::Attach(wolf);
    ASSERT_TRUE(dust->dust);
    struct Case {
        float metresPerSecond;
        bool dusty;
    };
    for (const Case c : {Case{1.5f, false}, Case{7.0f, true}}) {
        SCOPED_TRACE(c.metresPerSecond);
        // Removes particles left from the previous speed, so each count belongs to its own case.
        dust->dust->Clear();
        for (int i = 0; i < 60; ++i) {
            // Moves 1/60 of the speed per frame for 60 frames: one second, covering 1.5 or 7
            // metres.
            wolf->transform()->SetPosition(wolf->transform()->position() +
                                           glm::vec3(0, 0, c.metresPerSecond / 60.0f));
            Frames(1);
        }
        EXPECT_EQ(dust->dust->particleCount() > 0, c.dusty);
    }
}

} // namespace
