/*
 * Checks the hand-over from a loader scene to the scene it loads, and the analytics event sent on
 * the way. The fixture registers both scenes, and a test then shows the loader scene and steps
 * frames while the load runs. "Next" is made in two steps: a prepare function that reports
 * progress and returns a value, and a build function that receives it. The loader component is a
 * template parameter, so Splash and Loading run against the same scenes.
 */
#include "state/Splash.h"
#include "ui/Loading.h"

#include "ads/AnalyticsManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Slider.h"
#include "sdk/AnalyticsSink.h"
#include "tests/GameFixture.h"

#include <thread>

using namespace engine;

namespace {

class SceneLoaderTest : public GameFixture {
protected:
    // A loader scene whose bar is reachable as "Bar", loading "Next" (prepared on the worker).
    template <class Loader> void RegisterLoaderScenes() {
        engine->RegisterScene({"LoaderScene", -1, nullptr, [](Scene&, std::any&) {
                                   auto* bar = GameObject::Create("Bar")->AddComponent<Slider>();
                                   bar->minValue = 0;
                                   bar->maxValue = 100;
                                   auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
                                   loader->loadingSlider = bar;
                                   // The name must match the scene registered below, since the
                                   // loader finds its target by it.
                                   loader->nextSceneToLoad = "Next";
                                   GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
                               }});
        engine->RegisterScene({"Next", -1,
                               [](LoadProgress& p) {
                                   // Ten reports from 0.1 to 1.0 take about 20 ms in all, so a
                                   // load in real time spans several frames and the bar has steps
                                   // to show.
                                   for (int i = 1; i <= 10; ++i) {
                                       std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                       p.Report(i / 10.0f);
                                   }
                                   return std::any(42);
                               },
                               [](Scene&, std::any& prepared) {
                                   // The prepared 42 becomes part of the object's name, so finding
                                   // "Arrived42" proves that the value reached the build. The cast
                                   // must name the type that was put in, or it throws.
                                   GameObject::Create("Arrived")->name +=
                                       std::to_string(std::any_cast<int>(prepared));
                               }});
    }
    // Steps until "Next" is active, recording the bar while the loader scene is still shown.
    std::vector<float> RunUntilNext(bool deterministic) {
        engine->SetDeterministicLoads(deterministic);
        std::vector<float> seen;
        // Every value the bar shows, including the one set in the frame the scene changes.
        FindObjectOfType<Slider>()->onValueChanged.Subscribe("record", [&](float v) {
            EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoaderScene");
            seen.push_back(v);
        });
        // The limit keeps a load that never finishes from hanging the run; the caller's check of
        // the active scene then fails instead.
        for (int frame = 0; frame < 2000 && SceneManager::GetActiveScene().name() != "Next"; ++frame) {
            Frames(1);
            // Stepped frames take almost no real time, so without this pause the loop could use up
            // its 2000 frames before the worker is done.
            if (!deterministic) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return seen;
    }
};

TEST_F(SceneLoaderTest, BarNeverShowsMoreThan90BeforeTheNextSceneAndItArrives) {
    // Both ways of loading must keep the same limit, so the whole sequence is registered and run
    // again for each.
    for (bool deterministic : {true, false}) {
        RegisterLoaderScenes<Splash>();
        engine->LoadSceneNow("LoaderScene");
        std::vector<float> seen = RunUntilNext(deterministic);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), "Next") << "deterministic=" << deterministic;
        EXPECT_TRUE(GameObject::Find("Arrived42")) << "the build receives the prepared data";
        ASSERT_FALSE(seen.empty());
        for (float v : seen)
            EXPECT_LE(v, 90.0f);
        EXPECT_FLOAT_EQ(seen.back(), 90.0f) << "the bar reaches 90 just before the scene is shown";
    }
}

TEST_F(SceneLoaderTest, LoadingWindowReportsItsAnalyticsEvent) {
    RegisterLoaderScenes<Loading>();
    engine->LoadSceneNow("LoaderScene");
    // A single frame is enough for the event to be stored, well before "Next" arrives.
    Frames(1);
    auto counts = sdk::AnalyticsSink::CountsByName(*PlayerPrefs::database());
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].first, "loading..togameplay");
    EXPECT_EQ(counts[0].second, 1);
}

} // namespace
