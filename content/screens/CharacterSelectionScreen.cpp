// Character selection: the browsing tab (model, portrait, name, story, prices, buy and play), the
// attribute upgrades tab and the skills tab, with the settings / share / rate / store buttons.
#include "content/GameAssets.h"
#include "content/GameData.h"
#include "content/SkillNames.h"
#include "content/models/CharacterModels.h"
#include "content/screens/MenuScreens.h"
#include "content/screens/MenuSprites.h"
#include "content/widgets/ClickMessage.h"
#include "content/widgets/UiBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "state/Palette.h"
#include "ui/CharacterSelection.h"
#include "upgrades/AttributeManager.h"
#include "upgrades/PlayerAttackManager.h"
#include "upgrades/PlayerDefenceManager.h"
#include "upgrades/PlayerHealthManager.h"
#include "upgrades/PlayerSpeedManager.h"
#include "upgrades/SkillsManager.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// Builds the character selection screen as a template: one canvas root carries the
// CharacterSelection component, and three builder functions fill a tab each beneath it. Every tab
// builder stores its tab in that component, with its widgets going there too or into the manager
// components it adds, so the component has to exist before the builders run. The browsing tab is
// left active, while the other two hide themselves as their last step. Character, skill and
// upgrade data are read while building; without assets the roster is empty and the skills keep
// their default figures.
constexpr float kPanelTop = -190.0f; // below the top panel and the tab bar

// The anchors stretch the card with the screen, so the size is a difference and not a height: 720
// - 270 leaves 450, and the -40 moves the centre from 360 to 400 below the top. The top margin of
// 175 and the bottom margin of 95 therefore stay the same on every layout. Across, a centre of 290
// and a width of 520 give x 30 to 550.
GameObject* LeftCard(Transform* parent, const std::string& name) {
    // From under the tabs to above the bottom bar (y 175 to 625 of the 720 layout).
    return Box(name, parent, Palette::kCard, {{0, 0}, {0, 1}}, {290, -40}, {520, -270});
}

// Fills the tab with a card on the left and an arrow on each side of the space beside it. Widgets
// that change with the browsed character are stored on the screen component; fixed ones such as
// the icons are not kept. Unlike the other two tab builders it does not end by hiding its tab.
void BuildBrowsing(Transform* root, CharacterSelection* screen) {
    GameObject* tab = Group("winCusomization", root, Anchor::Fill(), {0, 0}, {0, 0});
    screen->winCusomization = tab;
    GameObject* card = LeftCard(tab->transform(), "Card");
    GameObject* frame =
        Box("Frame", card->transform(), Palette::kAccent, Anchor::At(0, 1), {90, -90}, {132, 132});
    screen->imgCharacter =
        Picture("imgCharacter", frame->transform(), "", Anchor::At(0.5f, 0.5f), {0, 0}, {124, 124});
    screen->txtPlayerName = Caption("txtPlayerName", card->transform(), "", 34, Palette::kTitle,
                                    Anchor::At(0, 1), {350, -60}, {300, 48}, TextAnchor::MiddleLeft);
    Caption("Kind", card->transform(), "Predator", 18, Palette::kMuted, Anchor::At(0, 1), {350, -100},
            {300, 26}, TextAnchor::MiddleLeft);
    // Stretched both ways, so the text area grows with the card: on the 720 layout it is 520 - 48
    // = 472 wide and 450 - 270 = 180 high. It starts 165 below the card's top, just under the
    // portrait frame, which ends at 156.
    screen->txtPlayerDescription = Caption("txtPlayerDescription", card->transform(), "", 21, Palette::kText,
                                           {{0, 0}, {1, 1}}, {0, -30}, {-48, -270}, TextAnchor::UpperLeft);

    // Locked: two buy buttons with their prices; unlocked: play.
    Button* coins = Action("btnBuyWithCoins", card->transform(), "", Palette::kAccent, Anchor::At(0.5f, 0),
                           {-120, 62}, {220, 70});
    Picture("Icon", coins->transform(), MenuSprites::kCoin, Anchor::At(0, 0.5f), {34, 0}, {38, 38});
    screen->txtPriceCoins = Caption("txtPriceCoins", coins->transform(), "0", 28, Palette::kText,
                                    Anchor::At(0.5f, 0.5f), {20, 0}, {140, 40});
    // Child of the coin button, so it appears and disappears with it. The x of 120 cancels the
    // button's own -120 and centres the label on the card, above both buy buttons.
    Caption("UnlockLabel", coins->transform(), "Unlock with coins or diamonds", 20, Palette::kMuted,
            Anchor::At(0.5f, 0.5f), {120, 56}, {460, 28});
    // The lock marker rides on the buy button, so it shows exactly while the character is locked.
    Picture("LockBadge", coins->transform(), MenuSprites::kLock, Anchor::At(0.5f, 0.5f), {5, 323}, {48, 48});
    Button* diamonds = Action("btnBuyWithDiamonds", card->transform(), "", Palette::kBlue,
                              Anchor::At(0.5f, 0), {120, 62}, {220, 70});
    Picture("Icon", diamonds->transform(), MenuSprites::kDiamond, Anchor::At(0, 0.5f), {34, 0}, {38, 38});
    screen->txtPriceDiamonds = Caption("txtPriceDiamonds", diamonds->transform(), "0", 28, Palette::kText,
                                       Anchor::At(0.5f, 0.5f), {20, 0}, {140, 40});
    // Only the handles are passed on here. No click handler is attached in this function to the
    // buy and play buttons, in contrast to the arrows below.
    screen->btnBuyWithCoins = coins;
    screen->btnBuyWithDiamonds = diamonds;
    // Covers the same area as the two buy buttons together: they span -230 to -10 and 10 to 230,
    // and this one is 460 wide around 0. The buttons overlap if both sets are active at once, so a
    // change to one set's position has to be matched in the other.
    screen->btnPlay = Action("btnPlay", card->transform(), "PLAY", Palette::kGreen, Anchor::At(0.5f, 0),
                             {0, 62}, {460, 70}, 32);

    Button* left = Action("btnLeft", tab->transform(), "<", Palette::kGrey, Anchor::At(0, 0.5f), {600, -40},
                          {70, 90}, 40);
    // The handler is given as text, so the compiler does not tie it to the method: renaming
    // LeftClick or RightClick means changing the string here as well.
    widgets::BindClick(left->gameObject(), screen, "LeftClick");
    Button* right = Action("btnRight", tab->transform(), ">", Palette::kGrey, Anchor::At(1, 0.5f), {-60, -40},
                           {70, 90}, 40);
    widgets::BindClick(right->gameObject(), screen, "RightClick");
}

// Adds one line to the summary card and returns the value text on the right, not the label. The
// label object gets the name with "Label" appended, which keeps the two apart under the same
// parent. On the 520 wide card the label takes x 20 to 240 and the value 290 to 490; y is
// negative, counted down from the card's top.
Text* Stat(Transform* card, const std::string& name, const std::string& label, float y) {
    Caption(name + "Label", card, label, 22, Palette::kMuted, Anchor::At(0, 1), {130, y}, {220, 34},
            TextAnchor::MiddleLeft);
    return Caption(name, card, "", 24, Palette::kText, Anchor::At(0, 1), {390, y}, {200, 34},
                   TextAnchor::MiddleRight);
}

// One upgrade row: name, level, price and the plus button; returns the three widgets.
struct Row {
    // Raw pointers to widgets that hang under the row's own object; the struct just carries them
    // to the caller.
    Text* level;
    Text* price;
    Button* plus;
};
// Returns the widgets but not the row object itself, so BuildAttributes looks the row up again by
// name to attach a manager. The name must therefore be unique within the panel and equal to the
// string given to Find. A row is 560 wide and centred 330 from the right edge, which leaves a 50
// unit margin.
Row UpgradeRow(Transform* panel, const std::string& name, const std::string& title, float y) {
    GameObject* row = Box(name, panel, Palette::kCardLight, Anchor::At(1, 1), {-330, y}, {560, 92});
    Caption("Title", row->transform(), title, 26, Palette::kText, Anchor::At(0, 0.5f), {110, 12}, {200, 34},
            TextAnchor::MiddleLeft);
    Caption("LevelLabel", row->transform(), "Level", 18, Palette::kMuted, Anchor::At(0, 0.5f), {70, -20},
            {120, 26}, TextAnchor::MiddleLeft);
    Row r;
    r.level = Caption("txtLevel", row->transform(), "1", 20, Palette::kTitle, Anchor::At(0, 0.5f), {170, -20},
                      {80, 26}, TextAnchor::MiddleLeft);
    // From here the parts are anchored to the row's right edge and must not run into each other:
    // icon 227 to 193, price 190 to 90 and plus button 82 to 18 units from that edge.
    Picture("CoinIcon", row->transform(), MenuSprites::kCoin, Anchor::At(1, 0.5f), {-210, 0}, {34, 34});
    r.price = Caption("txtPrice", row->transform(), "20", 26, Palette::kCoin, Anchor::At(1, 0.5f), {-140, 0},
                      {100, 34}, TextAnchor::MiddleLeft);
    r.plus = Action("btnPlus", row->transform(), "+", Palette::kGreen, Anchor::At(1, 0.5f), {-50, 0},
                    {64, 64}, 36);
    return r;
}

// Puts an AttributeManager on the tab for the summary figures and a separate manager on each
// upgrade row for its level, price and button. The upgrade limits come from the game data and are
// read once, as the tab is built.
void BuildAttributes(Transform* root, CharacterSelection* screen) {
    GameObject* tab = Group("winAttribute", root, Anchor::Fill(), {0, 0}, {0, 0});
    screen->winAttribute = tab;
    auto* attributes = tab->AddComponent<AttributeManager>();
    const auto& upgrades = GameData::Current().hunt.upgrades;
    attributes->speedBonusCap = upgrades.speedBonusCap;
    attributes->attackSpeedBonusCap = upgrades.attackSpeedBonusCap;
    attributes->defenceCap = upgrades.defenceCap;
    GameObject* card = LeftCard(tab->transform(), "Summary");
    Caption("Heading", card->transform(), "Your hunter", 30, Palette::kTitle, Anchor::At(0.5f, 1), {0, -40},
            {400, 44});
    attributes->txtPlayerLevel = Stat(card->transform(), "txtPlayerLevel", "Level", -92);
    attributes->txtUserXP = Stat(card->transform(), "txtUserXP", "Experience", -134);
    attributes->txtTotalHuntedAnimals =
        Stat(card->transform(), "txtTotalHuntedAnimals", "Animals hunted", -176);
    // The first three lines tell of progress and the rest are fighting figures. Lines are 42
    // apart, with a wider step of 52 here to separate the groups. The last one, at -396, ends 413
    // below the card's top and still fits its 450 units on the 720 layout.
    attributes->txtPlayerHealth = Stat(card->transform(), "txtPlayerHealth", "Health", -228);
    attributes->txtMovementSpeed = Stat(card->transform(), "txtMovementSpeed", "Movement speed", -270);
    attributes->txtDamage = Stat(card->transform(), "txtDamage", "Damage", -312);
    attributes->txtAttackSpeed = Stat(card->transform(), "txtAttackSpeed", "Attack speed", -354);
    attributes->txtDefence = Stat(card->transform(), "txtDefence", "Defence", -396);

    Row health = UpgradeRow(tab->transform(), "HealthRow", "Health", kPanelTop);
    // Find needs the row to exist already, so each lookup follows its own UpgradeRow call. The
    // result is used without a null check, which makes a mismatch between the two name strings a
    // crash here.
    auto* h = tab->transform()->Find("HealthRow")->gameObject()->AddComponent<PlayerHealthManager>();
    h->txtcurrentHealth = health.level, h->txtPrice = health.price, h->btnPlus = health.plus;
    // Rows are 106 apart and 92 high, leaving a gap of 14: Health covers 144 to 236 below the top
    // and Defence 250 to 342.
    Row defence = UpgradeRow(tab->transform(), "DefenceRow", "Defence", kPanelTop - 106);
    auto* d = tab->transform()->Find("DefenceRow")->gameObject()->AddComponent<PlayerDefenceManager>();
    d->txtcurrentDefence = defence.level, d->txtPrice = defence.price, d->btnPlus = defence.plus;
    Row attack = UpgradeRow(tab->transform(), "AttackRow", "Attack", kPanelTop - 212);
    auto* a = tab->transform()->Find("AttackRow")->gameObject()->AddComponent<PlayerAttackManager>();
    a->txtcurrentAttack = attack.level, a->txtPrice = attack.price, a->btnPlus = attack.plus;
    Row speed = UpgradeRow(tab->transform(), "SpeedRow", "Speed", kPanelTop - 318);
    auto* s = tab->transform()->Find("SpeedRow")->gameObject()->AddComponent<PlayerSpeedManager>();
    s->txtcurrentSpeed = speed.level, s->txtPrice = speed.price, s->btnPlus = speed.plus;
    // The same four plus buttons are now held twice, by their row's manager and by the
    // AttributeManager, so replacing a button means updating both handles.
    attributes->btnHealth = health.plus, attributes->btnDefence = defence.plus;
    attributes->btnAttack = attack.plus, attributes->btnSpeed = speed.plus;
    // Hidden like the skills tab, so that a newly built screen has the browsing tab as its one
    // active tab.
    tab->SetActive(false);
}

// Makes four skill tiles on the left and one shared detail panel on the right. Each tile becomes
// an entry in SkillsManager::skills, and the tile's position in defs is the index that ties
// together its click argument, its entry and its figures in the player data. Reordering defs
// therefore also changes which figures a skill receives.
void BuildSkills(Transform* root, CharacterSelection* screen) {
    GameObject* tab = Group("winSkills", root, Anchor::Fill(), {0, 0}, {0, 0});
    screen->winSkills = tab;
    auto* skills = tab->AddComponent<SkillsManager>();
    // The name pointer borrows the characters of kSkillNames and does not copy them. The
    // percentages and seconds in the detail sentences are plain text, separate from the
    // damagePercent and coolDownTime read in the loop, so a change in balance touches both places.
    struct Def {
        const char* name;
        const char* detail;
        int price;
        const char* sprite;
    } defs[] = {
        {kSkillNames[0].c_str(),
         "Your claws tear deep: for a few seconds every strike deals 10% more damage.", 10,
         "skill_rending_claws"},
        {kSkillNames[1].c_str(),
         "Leap at your prey in a flash and land a heavy blow. Recharges in 8 seconds.", 20,
         "skill_lightning_pounce"},
        {kSkillNames[2].c_str(),
         "Your attacks burn with rage and deal 35% extra damage. Recharges in 12 seconds.", 35,
         "skill_fire_fury"},
        {kSkillNames[3].c_str(),
         "Shrug off blows: enemies deal half damage to you for a while. Recharges in 20 seconds.", 50,
         "skill_iron_hide"},
    };
    GameAssets* assets = GameAssets::Of(Engine::current());
    // Null when either the assets or the player data is missing; the loop tests it before reading
    // any figures.
    const auto* record = assets && assets->playerData() ? &assets->playerData()->player : nullptr;

    GameObject* list = LeftCard(tab->transform(), "SkillList");
    Caption("Heading", list->transform(), "Skills", 30, Palette::kTitle, Anchor::At(0.5f, 1), {0, -40},
            {400, 44});
    for (int k = 0; k < 4; ++k) {
        // Two columns by two rows: k = 0 lands at (-120, -160), k = 1 at (120, -160), k = 2 at
        // (-120, -330) and k = 3 at (120, -330). Tiles of 200 by 156 leave 40 between columns and
        // 14 between rows.
        const float x = (k % 2 == 0) ? -120.0f : 120.0f;
        const float y = (k < 2) ? -160.0f : -330.0f;
        Button* button = Action("Skill" + std::to_string(k), list->transform(), "", Palette::kCardLight,
                                Anchor::At(0.5f, 1), {x, y}, {200, 156});
        Picture("Icon", button->transform(), defs[k].sprite, Anchor::At(0.5f, 1), {0, -56}, {84, 84});
        // The price text and its diamond share one group so that a single handle can show or hide
        // both.
        GameObject* priceTag =
            Group("PriceTag", button->transform(), Anchor::At(0.5f, 0), {0, 26}, {120, 30});
        Caption("Price", priceTag->transform(), std::to_string(defs[k].price), 22, Palette::kDiamond,
                Anchor::At(0.5f, 0.5f), {12, 0}, {120, 30});
        Picture("DiamondIcon", priceTag->transform(), MenuSprites::kDiamond, Anchor::At(0.5f, 0.5f), {-34, 0},
                {26, 26});
        // Sits in the same spot as the price tag, so the two are meant to alternate; it starts
        // hidden and the price is what shows at first.
        Text* owned = Caption("Owned", button->transform(), "Owned", 20, Palette::kGreen, Anchor::At(0.5f, 0),
                              {0, 26}, {160, 30});
        owned->gameObject()->SetActive(false);
        Image* lock = Picture("imgLock", button->transform(), MenuSprites::kLock, Anchor::At(1, 1),
                              {-26, -26}, {40, 40});
        // Passes k with the click. Entries are pushed in loop order, one per tile, so tile k
        // belongs to the entry pushed on pass k; skipping a push would shift all later tiles.
        widgets::BindClick(button->gameObject(), skills, "OnSkillClick", k);
        SkillsManager::Skill skill;
        skill.name = defs[k].name;
        skill.skillDetail = defs[k].detail;
        // The player data may hold fewer than four skills. With two entries, for example, k = 2
        // and k = 3 keep the default figures of Skill but still get their name, text and price.
        if (record && k < int(record->skills.size())) {
            skill.damagePercent = record->skills[size_t(k)].damagePercent;
            skill.coolDownTime = record->skills[size_t(k)].coolDownTime;
        }
        skill.priceDiamond = defs[k].price;
        skill.spriteSkill = defs[k].sprite;
        skill.imgLock = lock;
        skill.priceTag = priceTag;
        skill.ownedTag = owned->gameObject();
        skills->skills.push_back(skill);
    }

    // Takes the same column as the upgrade rows, 50 to 610 units from the right edge, so the
    // layout does not jump when tabs change.
    GameObject* detail =
        Box("SkillDetail", tab->transform(), Palette::kCard, Anchor::At(1, 1), {-330, -360}, {560, 380});
    skills->imgSkill =
        Picture("imgSkill", detail->transform(), "", Anchor::At(0, 1), {100, -100}, {140, 140});
    skills->txtSkillHeader = Caption("txtSkillHeader", detail->transform(), "", 32, Palette::kTitle,
                                     Anchor::At(0, 1), {370, -60}, {320, 44}, TextAnchor::MiddleLeft);
    skills->txtSkillDetail = Caption("txtSkillDetail", detail->transform(), "", 21, Palette::kText,
                                     Anchor::At(0, 1), {370, -140}, {320, 110}, TextAnchor::UpperLeft);
    skills->txtSkillPrice = Caption("txtSkillPrice", detail->transform(), "Unlock with diamonds", 20,
                                    Palette::kMuted, Anchor::At(0.5f, 0), {0, 120}, {400, 30});
    Button* buy = Action("btnBuySkill", detail->transform(), "UNLOCK", Palette::kBlue, Anchor::At(0.5f, 0),
                         {0, 60}, {300, 64}, 28);
    // Subscribes with a member pointer, which the compiler checks, where the tiles above use a
    // handler name and an index. No index is passed, so the handler has to know from elsewhere
    // which skill is chosen.
    buy->onClick.Subscribe(skills, &SkillsManager::OnSkillBuyClick);
    skills->btnBuySkill = buy;
    tab->SetActive(false);
}

// Creates the root and its component first, then the models, camera and tabs, and last the row of
// shared buttons. Templates are loaded here and not at registration, so the settings window and
// the models have to be available by the time this runs.
GameObject* Build() {
    Engine& engine = Engine::current();
    GameObject* root = MakeCanvasRoot(kCharacterSelection, kScreenOrder);
    auto* screen = root->AddComponent<CharacterSelection>();
    GameAssets* assets = GameAssets::Of(engine);
    screen->charactersData = assets ? assets->charactersData() : nullptr;
    screen->winSettings = engine.LoadTemplate(kSettings);
    // Zero without assets or character data, so the loop below then loads no models.
    const size_t roster =
        assets && assets->charactersData() ? assets->charactersData()->characters.size() : 0;
    // Stops at the shorter of the two lists: five characters with three models load three
    // templates. Models are appended from index 0 upwards, which keeps characterModels[i] in step
    // with character i.
    for (size_t i = 0; i < roster && i < CharacterModels::All().size(); ++i)
        screen->characterModels.push_back(engine.LoadTemplate(CharacterModels::TemplateName(int(i))));

    // The screen's own camera in front of the podium; the browsed model stands before it.
    GameObject* camera = GameObject::Create("ModelCamera", root->transform());
    camera->transform()->SetLocalPosition({0.0f, 0.9f, -3.2f});
    auto* cam = camera->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    camera->SetTag("MainCamera");
    screen->mainCamera = cam;
    // Height and depth are the camera's own offset with the signs reversed. Added to (0, 0.9,
    // -3.2) they give (1.05, 0, 0), a point at floor height and to the right, away from the card.
    // Moving the camera means adjusting this too.
    screen->modelLocalPosition = {1.05f, -0.9f, 3.2f};

    // Tabs under the top panel, each with its highlight.
    const char* tabs[] = {"ANIMALS", "UPGRADES", "SKILLS"};
    // Addresses of the screen's own fields, so the loop can fill them in. The order must match the
    // tab titles, because one index t picks the title, the field and the argument of
    // TopButtonsClick.
    Ref<Image>* highlights[] = {&screen->selectedCustomization, &screen->selectedAttribute,
                                &screen->selectedSkills};
    for (int t = 0; t < 3; ++t) {
        Button* tab = Action("Tab" + std::string(tabs[t]), root->transform(), tabs[t], Palette::kCardLight,
                             Anchor::At(0, 1), {130.0f + float(t) * 200.0f, -128}, {186, 56}, 22);
        widgets::BindClick(tab->gameObject(), screen, "TopButtonsClick", t);
        GameObject* mark =
            Box("Selected", tab->transform(), Palette::kAccent, {{0, 0}, {1, 0}}, {0, -6}, {-20, 6});
        // Keeps the highlight from catching pointer hits, so it is never a click target in place
        // of the tab it belongs to.
        mark->GetComponent<Image>()->raycastTarget = false;
        *highlights[t] = mark->GetComponent<Image>();
    }

    BuildBrowsing(root->transform(), screen);
    BuildAttributes(root->transform(), screen);
    BuildSkills(root->transform(), screen);

    // Current character and the shared buttons in one row along the bottom right, below the
    // panels of every tab even on the shortest layout.
    GameObject* current =
        Box("Current", root->transform(), Palette::kBar, Anchor::At(1, 0), {-740, 50}, {220, 76});
    Caption("Label", current->transform(), "Chosen", 18, Palette::kMuted, Anchor::At(0, 0.5f), {150, 0},
            {140, 24}, TextAnchor::MiddleLeft);
    screen->imgCharacterProfile =
        Picture("imgCharacterProfile", current->transform(), "", Anchor::At(0, 0.5f), {38, 0}, {60, 60});
    // Positions count back from the right edge in steps of 115, so buttons of 110 leave gaps of 5:
    // this one covers 615 to 505 and the next 500 to 390. They reach 78 units up and the Current
    // box 88, both under the cards, which end 95 above the bottom.
    screen->btnSettings = Action("btnSettings", root->transform(), "SETTINGS", Palette::kBlue,
                                 Anchor::At(1, 0), {-560, 50}, {110, 56}, 18);
    screen->btnShare = Action("btnShare", root->transform(), "SHARE", Palette::kGreen, Anchor::At(1, 0),
                              {-445, 50}, {110, 56}, 18);
    screen->btnRate = Action("btnRate", root->transform(), "RATE", Palette::kPurple, Anchor::At(1, 0),
                             {-330, 50}, {110, 56}, 18);
    screen->btnDaimondReward = Action("btnDaimondReward", root->transform(), "+200", Palette::kAccent,
                                      Anchor::At(1, 0), {-90, 50}, {100, 56}, 20);
    screen->btnStore = Action("btnStore", root->transform(), "STORE", Palette::kAccent, Anchor::At(1, 0),
                              {-215, 50}, {110, 56}, 18);
    // Built empty and hidden; the screen component keeps the handle so that the notice can be
    // filled and shown later.
    Text* notice = Caption("txtShareNotice", root->transform(), "", 22, Palette::kText, Anchor::At(0.5f, 0),
                           {200, 130}, {640, 40});
    notice->gameObject()->SetActive(false);
    screen->txtShareNotice = notice;
    return root;
}

} // namespace

// Hands over the Build function itself and not a finished screen, so the assets and game data are
// read when the template is built.
void RegisterCharacterSelectionScreen(Engine& engine) {
    engine.RegisterTemplate(kCharacterSelection, Build);
}

} // namespace content::screens
