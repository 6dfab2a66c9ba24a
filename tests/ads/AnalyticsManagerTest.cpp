/*
 * Checks that analytics events end up as per-name counts in the preferences database, that a
 * single manager persists across scene loads, and that the link to other games opens only accepted
 * addresses. The manager tests load a small registered scene that creates the component, then go
 * through its static Instance. Counts are read back from the database rather than from the
 * manager, so they show what was really stored.
 */
#include "ads/AnalyticsManager.h"
#include "ads/OtherGameAD.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "sdk/AnalyticsSink.h"
#include "tests/GameFixture.h"

using namespace engine;

namespace {

class AnalyticsManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The scene creates a fresh manager on each load, which is what makes a second load
        // produce a rival to the surviving one.
        engine->RegisterScene({"WithManager", -1, nullptr, [](Scene&, std::any&) {
                                   GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
                               }});
    }
    int64_t Count(const std::string& name) {
        // An event that was never logged has no entry, so it reads as 0 instead of failing.
        for (auto& [n, c] : sdk::AnalyticsSink::CountsByName(*PlayerPrefs::database()))
            if (n == name) return c;
        return 0;
    }
};

TEST_F(AnalyticsManagerTest, EventsAreRecordedByName) {
    engine->LoadSceneNow("WithManager");
    AnalyticsManager* m = AnalyticsManager::Instance();
    ASSERT_NE(m, nullptr);
    m->LogEvent("LevelComplete==3");
    m->LogEvent("LevelComplete==3");
    m->LogEvent("restartmission");
    EXPECT_EQ(Count("LevelComplete==3"), 2);
    EXPECT_EQ(Count("restartmission"), 1);
    EXPECT_EQ(Count("levelcomplete==3"), 0); // names are case-sensitive
}

TEST_F(AnalyticsManagerTest, ManagerSurvivesLoadsAndANewcomerDestroysItself) {
    engine->LoadSceneNow("WithManager");
    AnalyticsManager* first = AnalyticsManager::Instance();
    SceneManager::LoadScene("WithManager");
    // LoadScene does not take effect at once as LoadSceneNow does. The frames let the load happen
    // and the newcomer remove itself before the objects are counted.
    Frames(2);
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<AnalyticsManager>().size(), 1u);
}

TEST_F(AnalyticsManagerTest, InstanceIsNullWhenNoSceneHoldsOne) {
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
}

TEST_F(AnalyticsManagerTest, OtherGameLinkGoesThroughTheSafeOpener) {
    Application::SetHeadless(true);
    // The list of opened addresses is static, so it is emptied first to make the size check count
    // this test's clicks alone.
    Application::ClearOpenedURLs();
    auto* ad = GameObject::Create("More games")->AddComponent<OtherGameAD>();
    ad->OtherGameADOnClick("market://details?id=games.kestrova.other");
    ad->OtherGameADOnClick("javascript:alert(1)");
    ASSERT_EQ(Application::openedURLs().size(), 1u);
    EXPECT_EQ(Application::openedURLs()[0], "market://details?id=games.kestrova.other");
}

} // namespace
