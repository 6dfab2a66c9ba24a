// The menu scene: the screen holder and the managers that the menu screens build on.
#include "ads/AnalyticsManager.h"
#include "content/Content.h"
#include "content/ui/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "ui/ScreenManager.h"

using namespace engine;

namespace content {

void RegisterMainMenuScene(Engine& engine) {
    engine.RegisterScene(
        {kMainMenuScene, kMainMenuIndex, nullptr, [](Scene&, std::any&) {
             GameObject* holder = GameObject::Create("ScreenManager");
             holder->AddComponent<ScreenManager>()->screens = Screens::Menu;

             GameObject* analytics = GameObject::Create("AnalyticsManager");
             analytics->AddComponent<AnalyticsManager>();

             GameObject* canvas = ui::MakeCanvas("Canvas");
             GameObject* background =
                 ui::Panel("Background", canvas->transform(), {0.09f, 0.2f, 0.14f, 1.0f});
             ui::Stretch(background);
             Text* title =
                 ui::Label("Title", canvas->transform(), "KESTROVA", 72, {0.98f, 0.85f, 0.45f, 1.0f});
             ui::Place(title->gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -90}, {900, 110});
         }});
}

} // namespace content
