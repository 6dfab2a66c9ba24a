// The loading window that loads the gameplay scene behind its progress bar.
#include "content/Content.h"
#include "content/screens/MenuScreens.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "state/Palette.h"
#include "ui/Loading.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// Builds the loading window as a template: a full background, two captions and a progress bar
// under a label. The Loading component on the root is given the name of the gameplay scene and the
// bar.
GameObject* Build() {
    GameObject* root = MakeCanvasRoot(kLoading, kLoadingOrder);
    auto* loading = root->AddComponent<Loading>();
    loading->nextSceneToLoad = kGameplayScene;
    Box("Background", root->transform(), Palette::kLoadingBackground, Anchor::Fill(), {0, 0}, {0, 0});
    Caption("Title", root->transform(), "KESTROVA", 80, Palette::kTitle, Anchor::At(0.5f, 0.5f), {0, 90},
            {900, 110});
    Caption("Tip", root->transform(), "Tip: approach from downwind and strike before your prey can run.", 24,
            Palette::kMuted, Anchor::At(0.5f, 0.5f), {0, 0}, {900, 40});
    // Both the bar and its label are anchored to the bottom centre, so they stay together on any
    // screen height: the bar ends 113 units up and the label starts at 125. The title and tip hang
    // on the middle instead and move apart from them on taller layouts.
    Slider* bar = widgets::Bar("LoadingBar", root->transform(), 0.0f, 100.0f, Palette::kAccent,
                               widgets::Anchor::At(0.5f, 0.0f), {0, 100}, {720, 26});
    Caption("LoadingText", root->transform(), "Preparing the hunt...", 22, Palette::kText,
            Anchor::At(0.5f, 0), {0, 140}, {500, 30});
    loading->loadingSlider = bar;
    return root;
}

} // namespace

void RegisterLoadingScreen(Engine& engine) {
    engine.RegisterTemplate(kLoading, Build);
}

} // namespace content::screens
