// The exit confirmation window.
#include "content/screens/MenuScreens.h"
#include "content/screens/MenuStyle.h"
#include "engine/runtime/Engine.h"
#include "ui/ExitManager.h"

using namespace engine;

namespace content::screens {

namespace {

GameObject* Build() {
    GameObject* root = ScreenRoot(kExit, kWindowOrder);
    auto* exit = root->AddComponent<ExitManager>();
    GameObject* shade = Shade(root->transform());
    GameObject* card =
        Box("Card", shade->transform(), palette::kCard, Anchor::At(0.5f, 0.5f), {0, 0}, {620, 320});
    Box("Stripe", card->transform(), palette::kRed, {{0, 1}, {1, 1}}, {0, -3}, {0, 6});
    Caption("Title", card->transform(), "Leave the hunt?", 38, palette::kTitle, {{0, 1}, {1, 1}}, {0, -60},
            {0, 50});
    Caption("Body", card->transform(), "Your progress is saved. Come back soon - the wild is waiting.", 22,
            palette::kText, {{0, 0.5f}, {1, 0.5f}}, {0, 10}, {-80, 70});
    exit->btnNo = Action("btnNo", card->transform(), "STAY", palette::kGreen, Anchor::At(0.5f, 0), {-130, 60},
                         {220, 64}, 26);
    exit->btnYes = Action("btnYes", card->transform(), "QUIT", palette::kRed, Anchor::At(0.5f, 0), {130, 60},
                          {220, 64}, 26);
    return root;
}

} // namespace

void RegisterExitScreen(Engine& engine) {
    engine.RegisterTemplate(kExit, Build);
}

} // namespace content::screens
