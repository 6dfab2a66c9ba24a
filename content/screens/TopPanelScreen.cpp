// The top panel: back button, the current character's profile with level progress, both balances,
// the store and the free-coins video.
#include "content/GameAssets.h"
#include "content/screens/MenuScreens.h"
#include "content/screens/MenuSprites.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "state/Palette.h"
#include "ui/TopPanelController.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// A balance pill: icon, number and a small plus that opens the store.
Text* Balance(Transform* bar, const std::string& name, const std::string& icon, float x, glm::vec4 color) {
    // The pill hangs from the bar's right edge, so `x` has to be negative to keep it inside.
    GameObject* pill = Box(name, bar, Palette::kPill, Anchor::At(1, 0.5f), {x, 0}, {170, 48});
    Picture("Icon", pill->transform(), icon, Anchor::At(0, 0.5f), {26, 0}, {38, 38});
    // Only the number's text is returned, since it is the one part of the pill that changes later.
    return Caption("Amount", pill->transform(), "0", 26, color, Anchor::At(0.5f, 0.5f), {14, 0}, {110, 40});
}

// Creates the controller first, then builds the bar and stores each widget the controller works
// with in its fields.
GameObject* Build() {
    GameObject* root = MakeCanvasRoot(kTopPanel, kTopPanelOrder);
    auto* top = root->AddComponent<TopPanelController>();
    // The assets object may be absent; the controller then gets a null character list instead of a
    // crash here.
    GameAssets* assets = GameAssets::Of(Engine::current());
    top->charactersData = assets ? assets->charactersData() : nullptr;
    top->winStore = Engine::current().LoadTemplate(kStore);

    // Stretched across the screen's width. With a height of 88 and its centre 44 below the top, it
    // sits flush with the screen's upper edge.
    GameObject* bar = Box("Bar", root->transform(), Palette::kBar, {{0, 1}, {1, 1}}, {0, -44}, {0, 88});

    Button* back =
        Action("btnBack", bar->transform(), "<", Palette::kGrey, Anchor::At(0, 0.5f), {50, 0}, {64, 64}, 34);
    back->onClick.Subscribe(top, &TopPanelController::OnBackButtonClick);

    // The frame is 72 units and the picture inside it 66, so 3 units of the accent colour show on
    // each side.
    GameObject* frame =
        Box("ProfileFrame", bar->transform(), Palette::kAccent, Anchor::At(0, 0.5f), {130, 0}, {72, 72});
    top->imgPlayerProfile =
        Picture("imgPlayerProfile", frame->transform(), "", Anchor::At(0.5f, 0.5f), {0, 0}, {66, 66});
    top->txtPlayerName = Caption("txtPlayerName", bar->transform(), "", 24, Palette::kText,
                                 Anchor::At(0, 0.5f), {290, 16}, {200, 30}, TextAnchor::MiddleLeft);
    Slider* xp = widgets::Bar("scoreSlider", bar->transform(), 0.0f, 1.0f, Palette::kGreen,
                              widgets::Anchor::At(0, 0.5f), {290, -14}, {200, 16});
    top->scoreSlider = xp;
    // The slider covers 190 to 390, and this 60-unit label, centred at 420, begins exactly where
    // it ends.
    top->txtLevelUpRequiredScore =
        Caption("txtLevelUpRequiredScore", bar->transform(), "0/0", 16, Palette::kMuted, Anchor::At(0, 0.5f),
                {420, -14}, {60, 20}, TextAnchor::MiddleLeft);

    // Low in the bar's middle: the top banner takes the top 50 units of the screen's centre.
    top->btnGoldReward = Action("btnGoldReward", bar->transform(), "FREE +200", Palette::kPurple,
                                Anchor::At(0.5f, 0), {0, 19}, {170, 34}, 18);
    // Measured from the right edge, the pills cover -480 to -310 and -300 to -130, and the store
    // button -125 to -15. Widening one of them means moving its neighbours.
    top->txtCoins = Balance(bar->transform(), "Coins", MenuSprites::kCoin, -395, Palette::kCoin);
    top->txtDiamonds = Balance(bar->transform(), "Diamonds", MenuSprites::kDiamond, -215, Palette::kDiamond);
    // This button and the reward button are handed to the controller as references, while the back
    // button is bound above.
    top->btnStore = Action("btnStore", bar->transform(), "STORE", Palette::kAccent, Anchor::At(1, 0.5f),
                           {-70, 0}, {110, 52}, 22);
    return root;
}

} // namespace

void RegisterTopPanelScreen(Engine& engine) {
    engine.RegisterTemplate(kTopPanel, Build);
}

} // namespace content::screens
