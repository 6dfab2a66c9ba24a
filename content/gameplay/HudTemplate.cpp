// The mission HUD: profile with health, experience and breath bars at the top left, the objective
// with its kill counter at the top centre, wallets and pause at the top right, the minimap below
// them with its symbols, markers over the hunted animals and the edge arrow toward them, and a
// full-screen damage flash.
#include "content/SkillNames.h"
#include "content/arena/ArenaContent.h"
#include "content/gameplay/GameplayContent.h"
#include "content/screens/MenuSprites.h"
#include "content/widgets/ClickMessage.h"
#include "content/widgets/SkillIcons.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/Palette.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/HuntGuide.h"
#include "ui/HuntHud.h"

using namespace engine;

namespace content {

namespace {

// Places text from the parent's top left corner in the HUD's text colour: {124, -8} is 124 units
// right of that corner and 8 below it. Text that needs another anchor or colour calls
// widgets::Caption directly.
Text* Caption(const std::string& name, Transform* parent, const std::string& text, int size, glm::vec2 at,
              glm::vec2 box, TextAnchor align = TextAnchor::MiddleLeft) {
    return widgets::Caption(name, parent, text, size, Palette::kHudText, widgets::Anchor::Pinned(0, 1), at,
                            box, align);
}

// Later siblings draw over earlier ones, so the order of the blocks here is also the order of the
// layers. As each part is made, its pointer goes to the handler, guide or live HUD component on
// the root that works it.
GameObject* BuildHud() {
    GameObject* root = widgets::MakeCanvasRoot(kHudTemplate, 5);
    auto* hud = root->AddComponent<GamePlayUIHandler>();
    root->AddComponent<CoinManager>();
    root->AddComponent<DiamondManager>();
    Transform* r = root->transform();

    // The damage flash under everything else.
    GameObject* flash =
        widgets::Box("DamageImage", r, Palette::kDamageFlash, widgets::Anchor::Fill(), {0, 0}, {0, 0});
    // The flash fills the screen, so as a raycast target it could take clicks meant for what lies
    // behind the HUD.
    flash->GetComponent<Image>()->raycastTarget = false;
    flash->SetActive(false);
    hud->DamageIMage = flash;

    // Paints the sprites the guide uses below by name. Building the HUD again costs little, as the
    // call returns once the marker sprite exists.
    RegisterHuntSprites();
    auto* guide = root->AddComponent<HuntGuide>();
    // The markers and the arrow under the panels, placed in screen units from the bottom left.
    for (int i = 0; i < 6; ++i) {
        GameObject* marker = widgets::Group("QuarryMarker" + std::to_string(i), r,
                                            widgets::Anchor::Pinned(0, 0), {0, 0}, {40, 40});
        // With the pivot at the bottom centre, a marker's position is the point it stands on, and
        // the 40-unit box rises above it.
        marker->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
        widgets::Caption("Distance", marker->transform(), "", 18, Palette::kObjective,
                         widgets::Anchor::At(0.5f, 1.0f), {0, 14}, {120, 26});
        widgets::Picture("Pointer", marker->transform(), kQuarryMarkerSprite, widgets::Anchor::At(0.5f, 0.5f),
                         {0, 0}, {40, 40});
        guide->markers.push_back(marker->GetComponent<RectTransform>());
    }
    // The centred pivot makes the arrow's position its middle, whichever way it points.
    Image* arrow = widgets::Picture("QuarryArrow", r, GuideArrowSprite(0), widgets::Anchor::Pinned(0, 0),
                                    {0, 0}, {64, 64});
    arrow->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    guide->arrow = arrow->GetComponent<RectTransform>();
    // The arrow turns by changing sprites, so the list must stay in turn order. Sixteen turns are
    // 22.5 degrees apart: index 0 points up and index 4, at 90 degrees, points right.
    for (int i = 0; i < kGuideTurns; ++i)
        guide->arrowSprites.push_back(GuideArrowSprite(i));

    // Below the top banner's strip.
    GameObject* goal = widgets::Box("Objective", r, Palette::kHudPanel, widgets::Anchor::Pinned(0.5f, 1),
                                    {0, -62}, {400, 74});
    // The two lines fill the panel without overlapping: this one runs from 6 to 38 units below the
    // top, and the counter, 30 high and 6 above the bottom of 74, starts at 38.
    guide->objective = widgets::Caption("txtObjective", goal->transform(), "", 24, Palette::kObjective,
                                        widgets::Anchor::Pinned(0.5f, 1), {0, -6}, {380, 32});
    guide->counter = widgets::Caption("txtCounter", goal->transform(), "", 22, Palette::kHudText,
                                      widgets::Anchor::Pinned(0.5f, 0), {0, 6}, {380, 30});

    GameObject* profile =
        widgets::Box("Profile", r, Palette::kHudPanel, widgets::Anchor::Pinned(0, 1), {16, -16}, {420, 140});
    Transform* p = profile->transform();
    GameObject* portrait =
        widgets::Box("Portrait", p, Palette::kPortrait, widgets::Anchor::Pinned(0, 1), {10, -10}, {102, 102});
    hud->imgPlayer = portrait->GetComponent<Image>();
    // The column starts at 124, clear of the portrait's right edge at 112. Its 280-unit bars end
    // at 404, inside the panel's 420.
    hud->txtPlayerName = Caption("txtPlayerName", p, "", 24, {124, -8}, {280, 30});
    hud->txtPlayerLevel = Caption("txtPlayerLevel", p, "LEVEL 1", 18, {124, -38}, {140, 24});
    // This bar runs from 0 to 100, while the experience and breath bars below take fractions from
    // 0 to 1.
    Slider* health = widgets::Bar("healthSlider", p, 0.0f, 100.0f, Palette::kHealth,
                                  widgets::Anchor::Pinned(0, 1), {124, -66}, {280, 22});
    hud->healthSlider = health;
    hud->txtHealth = widgets::Caption("txtHealth", health->transform(), "100/100", 16, Palette::kWhite,
                                      widgets::Anchor::Fill(), {0, 0}, {0, 0});
    Slider* xp = widgets::Bar("nextLevelSlider", p, 0.0f, 1.0f, Palette::kExperience,
                              widgets::Anchor::Pinned(0, 1), {124, -94}, {280, 16});
    hud->nextLevelSlider = xp;
    hud->txtnextLevel = widgets::Caption("txtnextLevel", xp->transform(), "0/0", 13, Palette::kWhite,
                                         widgets::Anchor::Fill(), {0, 0}, {0, 0});
    Caption("txtBreath", p, "BREATH", 13, {124, -114}, {70, 16});
    // Starts at 194, where the 70-unit caption ends, and finishes at 404, level with the bars
    // above.
    guide->breathBar = widgets::Bar("breathSlider", p, 0.0f, 1.0f, Palette::kBreath,
                                    widgets::Anchor::Pinned(0, 1), {194, -116}, {210, 12});
    // Starts full, set quietly so that no listener takes it for a change.
    guide->breathBar->SetValueWithoutNotify(1.0f);

    // The offset of 96 leaves room for the pause button, which covers 16 to 80 units from the
    // right edge, and a gap of 16.
    GameObject* wallets =
        widgets::Box("Wallets", r, Palette::kHudPanel, widgets::Anchor::Pinned(1, 1), {-96, -16}, {300, 56});
    Transform* w = wallets->transform();
    // The menu's painted icons.
    screens::MenuSprites::Register();
    GameObject* coin =
        widgets::Box("CoinIcon", w, Palette::kWhite, widgets::Anchor::Pinned(0, 0.5f), {14, 0}, {26, 26});
    coin->GetComponent<Image>()->sprite = screens::MenuSprites::kCoin;
    hud->txtCoins = Caption("txtCoins", w, "0", 24, {46, -10}, {100, 36});
    GameObject* gem =
        widgets::Box("DiamondIcon", w, Palette::kWhite, widgets::Anchor::Pinned(0, 0.5f), {158, 0}, {24, 24});
    gem->GetComponent<Image>()->sprite = screens::MenuSprites::kDiamond;
    hud->txtDiamonds = Caption("txtDiamonds", w, "0", 24, {190, -10}, {100, 36});
    Button* pause = widgets::Action("btnPause", r, "II", Palette::kAction, widgets::Anchor::Pinned(1, 1),
                                    {-16, -16}, {64, 56}, 24, FontStyle::Normal);
    hud->btnPause = pause;

    // The minimap: the top-down camera's picture, shown once the hunt begins.
    GameObject* frame =
        widgets::Box("MiniMap", r, Palette::kMapFrame, widgets::Anchor::Pinned(1, 1), {-16, -84}, {220, 220});
    // 206 units centred in a frame of 220 leave a border of 7 on each side.
    GameObject* map = widgets::Box("MapImage", frame->transform(), Palette::kWhite,
                                   widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {206, 206});
    map->GetComponent<Image>()->sprite = kMinimapTexture;
    map->GetComponent<Image>()->raycastTarget = false;
    // The hunted animals and creatures, then the player over them.
    guide->mapImage = map->GetComponent<RectTransform>();
    // The symbols made below all start with the hunted animal's sprite; the guide holds both names
    // to tell the two kinds apart.
    guide->quarrySymbol = kMapQuarrySprite;
    guide->creatureSymbol = kMapCreatureSprite;
    for (int i = 0; i < 16; ++i)
        guide->mapSymbols.push_back(widgets::Picture("MapSymbol" + std::to_string(i), map->transform(),
                                                     kMapQuarrySprite, widgets::Anchor::At(0.5f, 0.5f),
                                                     {0, 0}, {16, 16})
                                        ->GetComponent<RectTransform>());
    guide->playerSymbol = widgets::Picture("PlayerMark", map->transform(), MapPlayerSprite(0),
                                           widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {20, 20})
                              ->GetComponent<RectTransform>();
    // Same turn order as the arrow's sprites, so one turn index fits both lists.
    for (int i = 0; i < kGuideTurns; ++i)
        guide->playerSprites.push_back(MapPlayerSprite(i));
    // The symbols are children of the map image, so hiding the frame hides them too, and whoever
    // shows the map needs to switch only this object.
    frame->SetActive(false);
    hud->miniMap = frame;

    // The bought skills along the bottom (keys 1 to 4), and the level-up notice.
    auto* live = root->AddComponent<HuntHud>();
    live->skillNames.assign(std::begin(kSkillNames), std::end(kSkillNames));
    // The slots are 132 apart and 124 wide, which leaves gaps of 8. Their offsets of -198, -66, 66
    // and 198 keep the row centred.
    for (int i = 0; i < 4; ++i) {
        Button* skill =
            widgets::Action("btnSkill" + std::to_string(i + 1), r, "", Palette::kSlot,
                            widgets::Anchor::Pinned(0.5f, 0), {-198.0f + 132.0f * float(i), 18}, {124, 106});
        Transform* slot = skill->transform();
        Image* icon = widgets::Picture("Icon", slot, widgets::SkillIcons::HunterIcon(i),
                                       widgets::Anchor::Pinned(0.5f, 1), {0, -4}, {64, 64});
        // Darkens the icon from the top down while the skill cools down.
        Image* shade = widgets::Box("CoolDown", slot, Palette::kCoolDown, widgets::Anchor::Pinned(0.5f, 1),
                                    {0, -4}, {64, 64})
                           ->GetComponent<Image>();
        shade->type = Image::Type::Filled;
        shade->fillMethod = Image::FillMethod::Vertical;
        // For a vertical fill, origin 1 is the top edge.
        shade->fillOrigin = 1;
        // Zero leaves the icon clear; 0.25 would shade the top 16 of its 64 units.
        shade->SetFillAmount(0.0f);
        widgets::Caption("Key", slot, std::to_string(i + 1), 20, Palette::kWhite,
                         widgets::Anchor::Pinned(0, 1), {6, -2}, {22, 24})
            ->fontStyle = FontStyle::Bold;
        Text* label = widgets::Caption("Text", slot, "LOCKED", 14, Palette::kWhite,
                                       widgets::Anchor::Pinned(0.5f, 0), {0, 3}, {120, 36});
        // The click passes the index from zero, so the slot labelled 1 sends 0. UseSkill is bound
        // by its name as text, so renaming the method means changing this string as well.
        widgets::BindClick(skill->gameObject(), live, "UseSkill", i);
        // The four lists grow together, so one index finds the button, label, icon and shade of
        // the same skill.
        live->skillButtons.push_back(skill);
        live->skillLabels.push_back(label);
        live->skillIcons.push_back(icon);
        live->skillShades.push_back(shade);
    }
    // Empty until a level-up gives it words, so nothing shows although the object is active.
    Text* notice = widgets::Caption("LevelUpNotice", r, "", 40, Palette::kLevelUp,
                                    widgets::Anchor::At(0.5f, 1), {0, -150}, {600, 60});
    live->levelUpNotice = notice;
    live->levelUpEffect = Resources::Load(kLevelUpBurst);

    // Looked up while the HUD is being built, so the pause popup's template has to be registered
    // by then, though not before RegisterHudTemplate runs.
    hud->winPause = Engine::current().LoadTemplate(kPausePopupTemplate);
    return root;
}

} // namespace

// Only hands over the builder; the sprites are painted and the widgets made when the template is
// first built.
void RegisterHudTemplate(Engine& engine) {
    engine.RegisterTemplate(kHudTemplate, BuildHud);
}

} // namespace content
