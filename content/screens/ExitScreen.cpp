// The exit confirmation window.
#include "content/screens/MenuScreens.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ModalLayer.h"
#include "state/Palette.h"
#include "ui/ExitManager.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// Builds the exit window as a template: a shaded canvas with a card that holds the question and
// two buttons. ExitManager receives both buttons, and a ModalLayer on the same root uses the STAY
// button for cancelling and as the first selection. The buttons must therefore be made before the
// modal layer is set up.
GameObject* Build() {
    GameObject* root = MakeCanvasRoot(kExit, kWindowOrder);
    auto* exit = root->AddComponent<ExitManager>();
    GameObject* shade = Shade(root->transform());
    GameObject* card =
        Box("Card", shade->transform(), Palette::kCard, Anchor::At(0.5f, 0.5f), {0, 0}, {620, 320});
    Box("Stripe", card->transform(), Palette::kRed, {{0, 1}, {1, 1}}, {0, -3}, {0, 6});
    Caption("Title", card->transform(), "Leave the hunt?", 38, Palette::kTitle, {{0, 1}, {1, 1}}, {0, -60},
            {0, 50});
    Caption("Body", card->transform(), "Your progress is saved. Come back soon - the wild is waiting.", 22,
            Palette::kText, {{0, 0.5f}, {1, 0.5f}}, {0, 10}, {-80, 70});
    // Mirrored around the card's centre: 220 wide at -130 and 130, the buttons leave a gap of 40.
    exit->btnNo = Action("btnNo", card->transform(), "STAY", Palette::kGreen, Anchor::At(0.5f, 0), {-130, 60},
                         {220, 64}, 26);
    exit->btnYes = Action("btnYes", card->transform(), "QUIT", Palette::kRed, Anchor::At(0.5f, 0), {130, 60},
                          {220, 64}, 26);
    // A question to answer first: it takes every key, and Escape answers STAY.
    auto* modal = root->AddComponent<ModalLayer>();
    modal->capturesInput = true;
    modal->cancelButton = exit->btnNo;
    // Selection starts on STAY, so a confirm pressed at once keeps the player in the game.
    modal->firstSelected = exit->btnNo.get();
    return root;
}

} // namespace

void RegisterExitScreen(Engine& engine) {
    engine.RegisterTemplate(kExit, Build);
}

} // namespace content::screens
