// The first scene: the game's title over a progress bar while the menu loads.
#include "content/Content.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "state/Palette.h"
#include "state/Splash.h"

using namespace engine;

namespace content {

// Registers the first scene with a callback that builds its whole interface in code: a canvas, a
// background stretched over it, two captions and a loading bar with its label. The callback then
// adds a Splash component on an object of its own and gives it the bar and the name of the scene
// to load next.
void RegisterSplashScene(Engine& engine) {
    engine.RegisterScene(
        {kSplashScene, kSplashIndex, nullptr, [](Scene&, std::any&) {
             GameObject* canvas = widgets::MakeCanvas("Canvas");
             widgets::Box("Background", canvas->transform(), Palette::kSplashBackground,
                          widgets::Anchor::Fill(), {0, 0}, {0, 0});
             widgets::Caption("Title", canvas->transform(), "KESTROVA", 96, Palette::kTitle,
                              widgets::Anchor::At(0.5f, 0.5f), {0, 80}, {900, 140});
             widgets::Caption("Tagline", canvas->transform(), "The wild is yours to hunt", 30,
                              Palette::kTagline, widgets::Anchor::At(0.5f, 0.5f), {0, -10}, {900, 50});
             Slider* bar = widgets::Bar("LoadingBar", canvas->transform(), 0.0f, 100.0f, Palette::kAction,
                                        widgets::Anchor::At(0.5f, 0.0f), {0, 90}, {720, 26});
             // Shares the bar's bottom-centre anchor, so the two keep their distance on any
             // layout: the bar reaches 103 units up and this label starts at 115.
             widgets::Caption("LoadingText", canvas->transform(), "Loading...", 22, Palette::kWhite,
                              widgets::Anchor::At(0.5f, 0.0f), {0, 130}, {400, 30});

             auto* splash = GameObject::Create("Splash")->AddComponent<Splash>();
             splash->loadingSlider = bar;
             splash->nextSceneToLoad = kMainMenuScene;
         }});
}

} // namespace content
