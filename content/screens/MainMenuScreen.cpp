// The main menu: title, play / explore / settings / store / rate buttons beside the current character's
// model, and the privacy and update notices.
#include "ads/OtherGameAD.h"
#include "content/screens/MenuScreens.h"
#include "content/widgets/ClickMessage.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ModalLayer.h"
#include "state/Palette.h"
#include "ui/DeviceHint.h"
#include "ui/MainMenu.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// The studio page with its other games, opened by "More games".
const char* const kMoreGamesUrl = "https://play.google.com/store/apps/developer?id=Kestrova+Games";

// The blank line splits the notice into what is kept and what the two buttons do, so the last
// sentence has to keep matching ACCEPT and DECLINE.
const char* const kPrivacyText =
    "Kestrova keeps your progress, balances and settings on this device only. We count anonymous game "
    "events, such as missions started and finished, to make the game better, and our ad partners may show "
    "ads between hunts.\n\nAccept to start hunting, or decline to leave the game.";

// The map names and the 50 coins are plain text here, so a change to either in the game has to be
// repeated in this list.
const char* const kUpdateText =
    "- Three hunting grounds: Birchwood Valley, Frostfang Ridge and Sunscorch Savanna\n"
    "- Survival hunts: endless prey and 50 coins for every kill\n"
    "- Upgrade health, defence, attack and speed, and unlock new skills\n"
    "- Play the menus with the keyboard or a gamepad";

// A modal notice: shade, card, title, body and up to two buttons.
GameObject* Notice(Transform* parent, const std::string& name, const std::string& title,
                   const std::string& body, float height) {
    GameObject* shade = Shade(parent);
    shade->name = name;
    // Drawn over the top panel too, so the whole screen behind the notice dims; it takes the keys
    // until it is answered.
    auto* canvas = shade->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kWindowOrder;
    shade->AddComponent<ModalLayer>()->capturesInput = true;
    GameObject* card = Box("Card", shade->transform(), WithAlpha(Palette::kCard, 1.0f),
                           Anchor::At(0.5f, 0.5f), {0, 0}, {760, height});
    Box("Stripe", card->transform(), Palette::kAccent, {{0, 1}, {1, 1}}, {0, -3}, {0, 6});
    Caption("Title", card->transform(), title, 36, Palette::kTitle, {{0, 1}, {1, 1}}, {0, -48}, {-60, 50});
    Caption("Body", card->transform(), body, 22, Palette::kText, Anchor::Fill(), {0, 10}, {-90, -200},
            TextAnchor::UpperLeft);
    return shade;
}

GameObject* Build() {
    Engine& engine = Engine::current();
    GameObject* root = MakeCanvasRoot(kMainMenu, kScreenOrder);
    auto* menu = root->AddComponent<MainMenu>();
    menu->winExit = engine.LoadTemplate(kExit);
    menu->winSettings = engine.LoadTemplate(kSettings);

    // A soft panel down the left side; the right side leaves the character's model in view. Its
    // buttons end 56 units above the bottom even on the shortest layout (2560 x 1080), clear of a
    // banner at the bottom-left.
    GameObject* side =
        Box("Side", root->transform(), Palette::kSideColumn, {{0, 0}, {0, 1}}, {230, -44}, {460, -88});
    Caption("Title", side->transform(), "KESTROVA", 64, Palette::kTitle, Anchor::At(0.5f, 1), {0, -70},
            {440, 80});
    Caption("Tagline", side->transform(), "Rule the wild. Hunt to survive.", 22, Palette::kMuted,
            Anchor::At(0.5f, 1), {0, -120}, {440, 30});

    Button* play = Action("btnPlay", side->transform(), "PLAY", Palette::kAccent, Anchor::At(0.5f, 1),
                          {0, -195}, {330, 80}, 40);
    play->onClick.Subscribe(menu, &MainMenu::Play);
    // The free-roam world, outside the missions.
    Action("btnExplore", side->transform(), "EXPLORE", Palette::kTeal, Anchor::At(0.5f, 1), {0, -275},
           {330, 52}, 28)
        ->onClick.Subscribe(menu, &MainMenu::Explore);
    menu->btnSettings = Action("btnSettings", side->transform(), "SETTINGS", Palette::kBlue,
                               Anchor::At(0.5f, 1), {-85, -333}, {160, 52}, 22);
    menu->btnStore = Action("btnStore", side->transform(), "STORE", Palette::kGreen, Anchor::At(0.5f, 1),
                            {85, -333}, {160, 52}, 22);
    menu->btnRate = Action("btnRate", side->transform(), "RATE US", Palette::kPurple, Anchor::At(0.5f, 1),
                           {0, -391}, {330, 52}, 26);
    // The store page of the studio's other games.
    Button* more = Action("btnMoreGames", side->transform(), "More games", Palette::kGrey,
                          Anchor::At(0.5f, 1), {0, -449}, {330, 52}, 24);
    widgets::BindClick(more->gameObject(), more->gameObject()->AddComponent<OtherGameAD>(),
                       "OtherGameADOnClick", std::string(kMoreGamesUrl));
    Caption("Hint", side->transform(), "Arrows or gamepad to move - Enter to choose - Esc to quit", 16,
            Palette::kMuted, Anchor::At(0.5f, 0), {0, 20}, {440, 24})
        ->gameObject()
        ->AddComponent<DeviceHint>()
        ->touchText = "Tap a button to choose";

    GameObject* privacy = Notice(root->transform(), "Privacypolicy", "Your privacy", kPrivacyText, 440);
    Transform* privacyCard = privacy->transform()->Find("Card");
    Action("btnDecline", privacyCard, "DECLINE", Palette::kGrey, Anchor::At(0.5f, 0), {-140, 60}, {220, 64},
           24)
        ->onClick.Subscribe(menu, &MainMenu::Decline);
    Button* accept = Action("btnAccept", privacyCard, "ACCEPT", Palette::kGreen, Anchor::At(0.5f, 0),
                            {140, 60}, {220, 64}, 24);
    accept->onClick.Subscribe(menu, &MainMenu::AcceptPrivacy);
    privacy->GetComponent<ModalLayer>()->firstSelected = accept;
    privacy->SetActive(false);
    menu->Privacypolicy = privacy;

    GameObject* update = Notice(root->transform(), "UpdateDetail", "What's new", kUpdateText, 420);
    Button* gotIt = Action("btnClose", update->transform()->Find("Card"), "GOT IT", Palette::kAccent,
                           Anchor::At(0.5f, 0), {0, 60}, {240, 64}, 24);
    gotIt->onClick.Subscribe(menu, &MainMenu::DetailDeactive);
    update->GetComponent<ModalLayer>()->firstSelected = gotIt;
    update->GetComponent<ModalLayer>()->cancelButton = gotIt;
    update->SetActive(false);
    menu->UpdateDetail = update;
    return root;
}

} // namespace

void RegisterMainMenuScreen(Engine& engine) {
    engine.RegisterTemplate(kMainMenu, Build);
}

} // namespace content::screens
