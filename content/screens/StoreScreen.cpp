// The store window: both balances and the gifts panel with the two rewarded videos.
#include "content/screens/MenuScreens.h"
#include "content/screens/MenuSprites.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ModalLayer.h"
#include "state/Palette.h"
#include "ui/StoreManager.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// Builds one gift card from the panel's centre, moved sideways by `x`. `title` is the reward line
// and `caption` is the text on the button. Both are display text only: no amount is passed on to
// the store from here.
void Gift(Transform* panel, StoreManager* store, const std::string& name, const std::string& icon,
          const std::string& title, const std::string& caption, glm::vec4 color, float x, bool gold) {
    GameObject* card = Box(name, panel, Palette::kCardLight, Anchor::At(0.5f, 0.5f), {x, 0}, {300, 280});
    Picture("Icon", card->transform(), icon, Anchor::At(0.5f, 1), {0, -70}, {96, 96});
    Caption("Title", card->transform(), title, 30, Palette::kTitle, Anchor::At(0.5f, 0.5f), {0, -10},
            {280, 40});
    Caption("Note", card->transform(), "Watch a short video", 18, Palette::kMuted, Anchor::At(0.5f, 0.5f),
            {0, -44}, {280, 26});
    Button* watch =
        Action("btnWatch", card->transform(), caption, color, Anchor::At(0.5f, 0), {0, 46}, {220, 56}, 22);
    // The flag alone picks the handler, not the icon or the title, so a caller has to keep it in
    // step with the card it describes.
    if (gold)
        watch->onClick.Subscribe(store, &StoreManager::OnGoldGiftClick);
    else
        watch->onClick.Subscribe(store, &StoreManager::OnDiamondGiftClick);
}

GameObject* Build() {
    GameObject* root = MakeCanvasRoot(kStore, kWindowOrder);
    // Added before the widgets, because the gift cards and the close button subscribe to this
    // component while they are being built.
    auto* store = root->AddComponent<StoreManager>();
    GameObject* shade = Shade(root->transform());
    GameObject* card =
        Box("Card", shade->transform(), Palette::kCard, Anchor::At(0.5f, 0.5f), {0, -10}, {860, 560});
    Box("Stripe", card->transform(), Palette::kGreen, {{0, 1}, {1, 1}}, {0, -3}, {0, 6});
    Caption("Title", card->transform(), "STORE", 42, Palette::kTitle, Anchor::At(0.5f, 1), {0, -50},
            {400, 56});

    Picture("CoinIcon", card->transform(), MenuSprites::kCoin, Anchor::At(0, 1), {50, -50}, {36, 36});
    store->txtCoins = Caption("txtCoins", card->transform(), "0", 26, Palette::kCoin, Anchor::At(0, 1),
                              {130, -50}, {110, 36}, TextAnchor::MiddleLeft);
    Picture("DiamondIcon", card->transform(), MenuSprites::kDiamond, Anchor::At(0, 1), {240, -50}, {36, 36});
    store->txtDiamonds = Caption("txtDiamonds", card->transform(), "0", 26, Palette::kDiamond,
                                 Anchor::At(0, 1), {320, -50}, {110, 36}, TextAnchor::MiddleLeft);

    // Stretched over the card but 120 units shorter, which leaves room for the title and the
    // balances above it.
    GameObject* gifts = Group("winGifts", card->transform(), Anchor::Fill(), {0, -30}, {0, -120});
    Caption("Heading", gifts->transform(), "Free gifts", 26, Palette::kText, Anchor::At(0.5f, 1), {0, -10},
            {400, 34});
    // The cards are 300 wide and sit at -170 and 170, so they cover -320 to -20 and 20 to 320,
    // with a gap of 40 between them.
    Gift(gifts->transform(), store, "GoldGift", MenuSprites::kCoin, "+200 Coins", "WATCH", Palette::kAccent,
         -170, true);
    Gift(gifts->transform(), store, "DiamondGift", MenuSprites::kDiamond, "+1 Diamond", "WATCH",
         Palette::kBlue, 170, false);
    // The panel starts hidden. The store component keeps the reference, so it can still reach the
    // panel while it is inactive.
    gifts->SetActive(false);
    store->winGifts = gifts;

    Button* close =
        Action("btnClose", card->transform(), "X", Palette::kRed, Anchor::At(1, 1), {-40, -40}, {56, 56}, 28);
    close->onClick.Subscribe(store, &StoreManager::Dispose);
    // A window over the screen: it takes the keys while it is open, and Escape closes it.
    auto* modal = root->AddComponent<ModalLayer>();
    modal->capturesInput = true;
    // Escape goes through the same button as a click, so both ways of closing end in Dispose.
    modal->cancelButton = close;
    modal->firstSelected = close;
    return root;
}

} // namespace

// The key is shared: the top panel loads the store by the same kStore.
void RegisterStoreScreen(Engine& engine) {
    engine.RegisterTemplate(kStore, Build);
}

} // namespace content::screens
