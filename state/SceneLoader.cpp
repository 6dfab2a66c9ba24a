/*
 * Starts a coroutine that loads the named scene in the background, feeds its progress to the
 * slider if there is one, and holds back activation until progress reaches 0.9.
 */
#include "state/SceneLoader.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/SceneManager.h"

#include <cmath>

using namespace engine;

void SceneLoader::Start() {
    StartCoroutine(LoadRoutine());
}

Routine SceneLoader::LoadRoutine() {
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(nextSceneToLoad);
    if (!load) co_return;
    load->SetAllowSceneActivation(false);
    int shown = -1;
    while (!load->isDone()) {
        float progress = load->progress();
        if (Slider* slider = loadingSlider.get()) slider->SetValue(progress * 100.0f);
        int percent = int(std::floor(progress * 100.0f + 0.5f));
        // Logs only when the rounded percentage changes; starting from -1 lets 0% be logged too.
        if (percent != shown) {
            shown = percent;
            Debug::Log("Loading {}: {}%", nextSceneToLoad, percent);
        }
        if (progress >= 0.9f) load->SetAllowSceneActivation(true);
        co_await NextFrame();
    }
}
