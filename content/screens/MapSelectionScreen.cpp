// Map and mission selection: the mission panel (map name with arrows, group buttons, mission
// buttons, the mission or survival detail, start) and the map panel (one button per map), plus
// the group, mission and map button templates.
#include "content/screens/MenuScreens.h"
#include "content/screens/MenuSprites.h"
#include "content/widgets/ChildGrid.h"
#include "content/widgets/ClickMessage.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "levels/MapBtnController.h"
#include "levels/MissionBtnScript.h"
#include "levels/MissionGroupController.h"
#include "state/Palette.h"
#include "ui/MapManager.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// Builds the map and mission selection screen, along with the three button templates that it loads
// by name. The screen has two full-size panels under one root, missions and maps, and the maps
// panel starts hidden. Build places empty slots for groups and maps and a grid for missions, then
// gives these, the templates and the text handles to MapManager. The button builders each attach a
// small component holding the parts of that button that change, such as name and lock.
constexpr int kGroupSlots = 6;
constexpr int kMapSlots = 6;

// A mission group tile: the group's picture with its name under it; shown at 0.6 scale.
GameObject* BuildGroupButton() {
    // Made without a parent, as it is the root of a template and gets its place from whoever uses
    // it.
    Button* button =
        Action(kMissionGroupButton, nullptr, "", Palette::kWhite, Anchor::At(0.5f, 0.5f), {0, 0}, {160, 160});
    GameObject* go = button->gameObject();
    go->GetComponent<Image>()->preserveAspect = true;
    auto* parts = go->AddComponent<MissionGroupController>();
    // The highlight: a larger, faint copy of the picture over the tile, like a glow.
    Image* glow = Box("selectedImage", go->transform(), Palette::kGlow, Anchor::Fill(), {0, 0}, {40, 40})
                      ->GetComponent<Image>();
    // Set the same way as on the tile itself; otherwise the glow could stretch to a different
    // shape than the picture it surrounds. It is 40 larger than the tile, so 20 show on each side.
    glow->preserveAspect = true;
    glow->raycastTarget = false;
    parts->selectedImage = glow;
    // Hangs below the tile, from 15 to 65 units under its bottom edge, and is wider than the tile.
    // At 0.6 scale the 420 units become 252, which stays within the 400 between neighbouring group
    // slots.
    parts->txtName =
        Caption("txtName", go->transform(), "", 34, Palette::kText, Anchor::At(0.5f, 0), {0, -40}, {420, 50});
    parts->lockImage =
        Picture("lockImage", go->transform(), MenuSprites::kLock, Anchor::At(1, 1), {-28, -28}, {52, 52});
    parts->lockImage->gameObject()->SetActive(false);
    parts->txtName->fontStyle = FontStyle::Bold;
    return go;
}

// The size of 100 by 84 equals the cell size of the mission grid in Build, so the two are changed
// together. The marker strip takes 2 to 10 units above the bottom edge and the name area starts at
// 16, which keeps them apart.
GameObject* BuildMissionButton() {
    Button* button =
        Action(kMissionButton, nullptr, "", Palette::kCardLight, Anchor::At(0.5f, 0.5f), {0, 0}, {100, 84});
    GameObject* go = button->gameObject();
    auto* parts = go->AddComponent<MissionBtnScript>();
    parts->SelectedImage =
        Box("SelectedImage", go->transform(), Palette::kAccent, {{0, 0}, {1, 0}}, {0, 6}, {-16, 8})
            ->GetComponent<Image>();
    parts->SelectedImage->raycastTarget = false;
    parts->LevelName =
        Caption("LevelName", go->transform(), "", 18, Palette::kText, Anchor::Fill(), {0, 6}, {-8, -20});
    parts->LockImage =
        Picture("LockImage", go->transform(), MenuSprites::kLock, Anchor::At(1, 1), {-16, -16}, {28, 28});
    return go;
}

// Has no size of its own: it fills its parent, so a map slot of 340 by 192 decides how large the
// button is.
GameObject* BuildMapButton() {
    Button* button = Action(kMapButton, nullptr, "", Palette::kWhite, Anchor::Fill(), {0, 0}, {0, 0});
    GameObject* go = button->gameObject();
    auto* parts = go->AddComponent<MapBtnController>();
    GameObject* strip =
        Box("Strip", go->transform(), Palette::kNameStrip, {{0, 0}, {1, 0}}, {0, 26}, {0, 52});
    // The strip covers the lower 52 units of the button; with hits turned off, a click there still
    // goes to the button.
    strip->GetComponent<Image>()->raycastTarget = false;
    parts->Name = Caption("Name", strip->transform(), "", 24, Palette::kText, Anchor::Fill(), {0, 0}, {0, 0});
    parts->lockImage =
        Picture("lockImage", go->transform(), MenuSprites::kLock, Anchor::At(1, 1), {-24, -24}, {36, 36});
    parts->lockImage->gameObject()->SetActive(false);
    return go;
}

// Adds a text line as wide as the card less 48, so 552 on a 600 wide card. The y is the line's
// centre counted from the card's top: -34 with a height of 40 covers 14 to 54 below it.
Text* Detail(Transform* card, const std::string& name, int size, glm::vec4 color, float y, float height,
             TextAnchor alignment = TextAnchor::MiddleLeft) {
    return Caption(name, card, "", size, color, {{0, 1}, {1, 1}}, {0, y}, {-48, height}, alignment);
}

// Adds MapManager first and fills in its handles as the widgets are made. Both panels fill the
// whole screen, so just one of them should be active at a time.
GameObject* Build() {
    Engine& engine = Engine::current();
    GameObject* root = MakeCanvasRoot(kMapSelection, kScreenOrder);
    auto* maps = root->AddComponent<MapManager>();
    maps->missionGroupTemplate = engine.LoadTemplate(kMissionGroupButton);
    maps->missionBtn = engine.LoadTemplate(kMissionButton);
    maps->missionMapTemplate = engine.LoadTemplate(kMapButton);
    Box("Backdrop", root->transform(), Palette::kBackdrop, Anchor::Fill(), {0, 0}, {0, 0});

    // The group and mission panel.
    GameObject* missions = Group("winMissions", root->transform(), Anchor::Fill(), {0, 0}, {0, 0});
    maps->winMissions = missions;
    maps->btnMapBack = Action("btnMapBack", missions->transform(), "<", Palette::kGrey, Anchor::At(0.5f, 1),
                              {-260, -128}, {56, 56}, 30);
    maps->MapSelect = Caption("MapSelect", missions->transform(), "", 34, Palette::kTitle,
                              Anchor::At(0.5f, 1), {0, -128}, {420, 50});
    maps->btnMapNext = Action("btnMapNext", missions->transform(), ">", Palette::kGrey, Anchor::At(0.5f, 1),
                              {260, -128}, {56, 56}, 30);
    Button* allMaps = Action("btnAllMaps", missions->transform(), "ALL MAPS", Palette::kBlue,
                             Anchor::At(0, 1), {110, -128}, {170, 52}, 20);
    // This button carries two bindings, SpawnMaps and PanelHandler with true. Both are given by
    // name, so renaming either method means changing the string here.
    widgets::BindClick(allMaps->gameObject(), maps, "SpawnMaps");
    widgets::BindClick(allMaps->gameObject(), maps, "PanelHandler", true);

    GameObject* groups =
        Group("missionGroupParent", missions->transform(), {{0, 1}, {1, 1}}, {0, -220}, {0, 90});
    maps->missionGroupParent = groups->transform();
    for (int i = 0; i < kGroupSlots; ++i) {
        // The column comes from i % 3: the first three slots stand at x -400, 0 and 400. The slots
        // are bare groups that serve as places to put tiles, stored in index order.
        GameObject* slot = Group("GroupSlot" + std::to_string(i), groups->transform(), Anchor::At(0.5f, 0.5f),
                                 {-400.0f + float(i % 3) * 400.0f, 0}, {180, 72});
        maps->missionGroupPosition.push_back(slot->transform());
    }

    // Stretched with the screen height between fixed margins: 320 from the top and 120 from the
    // bottom, which makes 280 on the 720 layout. The detail cards use the same margins on the
    // other side.
    GameObject* list =
        Box("Missions", missions->transform(), Palette::kCard, {{0, 0}, {0, 1}}, {330, -100}, {600, -440});
    Caption("Heading", list->transform(), "Missions", 26, Palette::kMuted, Anchor::At(0.5f, 1), {0, -28},
            {300, 34});
    GameObject* grid = Group("missionBtnPosition", list->transform(), Anchor::Fill(), {24, -24}, {-48, -120});
    auto* layout = grid->AddComponent<widgets::ChildGrid>();
    layout->cellSize = {100, 84};
    layout->spacing = {10, 12};
    // Five cells of 100 with four gaps of 10 need 540 units, and the grid is 600 - 48 = 552 wide.
    // A sixth column would not fit without smaller cells.
    layout->columns = 5;
    maps->missionBtnPosition = grid->transform();

    GameObject* detail = Box("MissionDetail", missions->transform(), Palette::kCard, {{1, 0}, {1, 1}},
                             {-330, -100}, {600, -440});
    maps->MissionDetail = detail;
    maps->LevelNumberText = Caption("LevelNumberText", detail->transform(), "", 20, Palette::kMuted,
                                    Anchor::At(1, 1), {-60, -30}, {100, 30});
    maps->txtMissionHeader = Detail(detail->transform(), "txtMissionHeader", 30, Palette::kTitle, -34, 40);
    maps->txtMissionObjective =
        Detail(detail->transform(), "txtMissionObjective", 22, Palette::kAccent, -76, 30);
    // Follows the lines above without overlap: header 14 to 54, objective 61 to 91 and this text
    // 95 to 205 below the top. On the 720 layout the reward icons begin at 214, so there is little
    // room to make it taller.
    maps->MissionDescription = Detail(detail->transform(), "MissionDescription", 19, Palette::kText, -150,
                                      110, TextAnchor::UpperLeft);
    Caption("Reward", detail->transform(), "Reward", 20, Palette::kMuted, Anchor::At(0, 0), {80, 50},
            {120, 30}, TextAnchor::MiddleLeft);
    Picture("CoinIcon", detail->transform(), MenuSprites::kCoin, Anchor::At(0, 0), {180, 50}, {32, 32});
    maps->txtRewardCoins = Caption("txtRewardCoins", detail->transform(), "", 24, Palette::kCoin,
                                   Anchor::At(0, 0), {250, 50}, {100, 32}, TextAnchor::MiddleLeft);
    Picture("DiamondIcon", detail->transform(), MenuSprites::kDiamond, Anchor::At(0, 0), {320, 50}, {32, 32});
    maps->txtRewardDiamonds = Caption("txtRewardDiamonds", detail->transform(), "", 24, Palette::kDiamond,
                                      Anchor::At(0, 0), {390, 50}, {100, 32}, TextAnchor::MiddleLeft);

    // Has exactly the anchors, position and size of MissionDetail, since the two cards take turns
    // in one place. This one is hidden below, leaving the mission card to show first.
    GameObject* mode =
        Box("ModeDetail", missions->transform(), Palette::kCard, {{1, 0}, {1, 1}}, {-330, -100}, {600, -440});
    maps->ModeDetail = mode;
    maps->txtmodeObjective = Detail(mode->transform(), "txtmodeObjective", 30, Palette::kTitle, -34, 40);
    maps->txtmodeDescription =
        Detail(mode->transform(), "txtmodeDescription", 22, Palette::kText, -100, 70, TextAnchor::UpperLeft);
    Picture("CoinIcon", mode->transform(), MenuSprites::kCoin, Anchor::At(0, 0), {60, 50}, {32, 32});
    maps->txtSurvivalCoins = Caption("txtSurvivalCoins", mode->transform(), "", 24, Palette::kCoin,
                                     Anchor::At(0, 0), {220, 50}, {260, 32}, TextAnchor::MiddleLeft);
    mode->SetActive(false);

    // The row clears the bottom 50 units, where a banner may sit.
    maps->btnLevelBack = Action("btnLevelBack", missions->transform(), "< PREV", Palette::kGrey,
                                Anchor::At(0.5f, 0), {-290, 87}, {150, 62}, 22);
    // All buttons in this row are 62 high and centred at 87, so they cover 56 to 118 units: above
    // the banner area and just under the cards, which end at 120.
    maps->btnStart = Action("btnStart", missions->transform(), "START HUNT", Palette::kGreen,
                            Anchor::At(0.5f, 0), {0, 87}, {320, 62}, 32);
    maps->btnLevelNext = Action("btnLevelNext", missions->transform(), "NEXT >", Palette::kGrey,
                                Anchor::At(0.5f, 0), {290, 87}, {150, 62}, 22);
    maps->btnDaimondReward = Action("btnDaimondReward", missions->transform(), "FREE +1", Palette::kPurple,
                                    Anchor::At(1, 0), {-100, 87}, {170, 62}, 22);
    Picture("DiamondIcon", maps->btnDaimondReward->transform(), MenuSprites::kDiamond, Anchor::At(0, 0.5f),
            {22, 0}, {28, 28});

    // The map panel.
    GameObject* mapPanel = Group("winMaps", root->transform(), Anchor::Fill(), {0, 0}, {0, 0});
    maps->winMaps = mapPanel;
    Caption("Heading", mapPanel->transform(), "Choose your hunting ground", 34, Palette::kTitle,
            Anchor::At(0.5f, 1), {0, -130}, {700, 50});
    for (int i = 0; i < kMapSlots; ++i) {
        // Three columns by two rows: i = 1 stands at (0, 20) and i = 4 at (0, -230). Slots 340
        // wide and 370 apart leave gaps of 30.
        GameObject* slot = Group("MapSlot" + std::to_string(i), mapPanel->transform(), Anchor::At(0.5f, 0.5f),
                                 {-370.0f + float(i % 3) * 370.0f, i < 3 ? 20.0f : -230.0f}, {340, 192});
        maps->missionMapPosition.push_back(slot->transform());
    }
    // Hidden at the end, so the screen starts with the missions panel.
    mapPanel->SetActive(false);
    return root;
}

} // namespace

// Registers the three button templates as well as the screen, because Build loads them by name. A
// screen registered without them would have no tiles to fill its slots with.
void RegisterMapSelectionScreen(Engine& engine) {
    engine.RegisterTemplate(kMissionGroupButton, BuildGroupButton);
    engine.RegisterTemplate(kMissionButton, BuildMissionButton);
    engine.RegisterTemplate(kMapButton, BuildMapButton);
    engine.RegisterTemplate(kMapSelection, Build);
}

} // namespace content::screens
