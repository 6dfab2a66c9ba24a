/*
 * Builds the "menu" section of the script driver's state dump as JSON, read from the live UI
 * objects. RegisterMenuDump hands Menu to ScriptDriver, and Menu looks up each screen and passes
 * those it finds to the section helpers. These turn widgets into values through TextOf, Shown and
 * Usable, which all accept null. A screen that isn't found leaves its key out, while a null inside
 * a section means that the widget or object behind that value is missing.
 */
#include "app/MenuDump.h"

#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Selectable.h"
#include "levels/MissionBtnScript.h"
#include "levels/MissionGroupController.h"
#include "state/ScreenManager.h"
#include "ui/CharacterSelection.h"
#include "ui/ExitManager.h"
#include "ui/MainMenu.h"
#include "ui/MapManager.h"
#include "ui/SettingsManager.h"
#include "ui/StoreManager.h"
#include "ui/TopPanelController.h"
#include "ui/UIManager.h"
#include "upgrades/AttributeManager.h"
#include "upgrades/SkillsManager.h"

using nlohmann::json;
using namespace engine;

namespace {

// A missing label becomes JSON null, so a reader can tell it from a label that is there but holds
// an empty string.
json TextOf(const Ref<Text>& text) {
    Text* t = text.get();
    return t ? json(t->text) : json(nullptr);
}

bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}
// Tests the object that owns the component. The component's own enabled flag plays no part, so a
// disabled image on an active object still counts as shown.
bool Shown(const Component* part) {
    return part && part->gameObject()->activeInHierarchy();
}
// False covers both a missing control and one that can't be used at the moment.
bool Usable(const Selectable* s) {
    return s && s->IsInteractable();
}

json MainMenuSection(MainMenu* menu) {
    // The model hangs off UIManager, not the menu, so either the manager or its Character may be
    // absent; both cases give a null "model".
    UIManager* factory = UIManager::Registered();
    GameObject* model = factory ? factory->Character.get() : nullptr;
    return {{"privacyNotice", Shown(menu->Privacypolicy.get())},
            {"updateNotice", Shown(menu->UpdateDetail.get())},
            {"model", model ? json(model->name) : json(nullptr)},
            {"exitOpen", MainMenu::isExit}};
}

json TopPanelSection(TopPanelController* top) {
    return {{"coins", TextOf(top->txtCoins)},
            {"diamonds", TextOf(top->txtDiamonds)},
            {"player", TextOf(top->txtPlayerName)},
            {"profile", top->imgPlayerProfile ? json(top->imgPlayerProfile->sprite) : json(nullptr)},
            {"experience", TextOf(top->txtLevelUpRequiredScore)}};
}

json CharacterSection(CharacterSelection* screen) {
    json out;
    // The order decides: attributes win if both windows are active, and "characters" is the
    // fallback when neither is shown or both are missing.
    const char* tab = Shown(screen->winAttribute.get()) ? "attributes"
                      : Shown(screen->winSkills.get())  ? "skills"
                                                        : "characters";
    out["tab"] = tab;
    out["browsed"] = screen->selected();
    out["name"] = TextOf(screen->txtPlayerName);
    // The lock is inferred from the coin purchase button being visible, so a missing button reads
    // as unlocked.
    out["locked"] = Shown(screen->btnBuyWithCoins.get());
    out["priceCoins"] = TextOf(screen->txtPriceCoins);
    out["priceDiamonds"] = TextOf(screen->txtPriceDiamonds);
    out["model"] = screen->shownModel() ? json(screen->shownModel()->name) : json(nullptr);
    // Being registered is not enough here: a disabled or inactive manager leaves "attributes" out
    // altogether.
    if (AttributeManager* a = AttributeManager::Registered(); a && a->isActiveAndEnabled())
        out["attributes"] = {
            {"level", TextOf(a->txtPlayerLevel)},           {"experience", TextOf(a->txtUserXP)},
            {"hunted", TextOf(a->txtTotalHuntedAnimals)},   {"health", TextOf(a->txtPlayerHealth)},
            {"movementSpeed", TextOf(a->txtMovementSpeed)}, {"damage", TextOf(a->txtDamage)},
            {"attackSpeed", TextOf(a->txtAttackSpeed)},     {"defence", TextOf(a->txtDefence)}};
    if (SkillsManager* s = FindObjectOfType<SkillsManager>())
        out["skills"] = {{"selected", s->selected()},
                         {"name", TextOf(s->txtSkillHeader)},
                         {"buyShown", Shown(s->btnBuySkill.get())}};
    return out;
}

json MapSection(MapManager* maps) {
    json out;
    out["panel"] = Shown(maps->winMaps.get()) ? "maps" : "missions";
    out["map"] = TextOf(maps->MapSelect);
    // Picks between two shapes of "detail" with different keys, so a reader should look for "mode"
    // or "mission" before using the rest.
    const bool survival = Shown(maps->ModeDetail.get());
    out["detail"] = survival ? json{{"mode", TextOf(maps->txtmodeObjective)},
                                    {"description", TextOf(maps->txtmodeDescription)},
                                    {"reward", TextOf(maps->txtSurvivalCoins)}}
                             : json{{"mission", TextOf(maps->txtMissionHeader)},
                                    {"objective", TextOf(maps->txtMissionObjective)},
                                    {"number", TextOf(maps->LevelNumberText)},
                                    {"coins", TextOf(maps->txtRewardCoins)},
                                    {"diamonds", TextOf(maps->txtRewardDiamonds)}};
    out["startEnabled"] = Usable(maps->btnStart.get());
    // Starts as an explicit array so that "groups" is [] and not null when no entry qualifies.
    json groups = json::array();
    // Dead references and objects without the component are skipped, so positions can shift: if
    // the second of three entries is empty, the third lands at index 1.
    for (auto& g : maps->obj)
        if (GameObject* go = g.get())
            if (auto* parts = go->GetComponent<MissionGroupController>())
                groups.push_back(
                    {{"name", TextOf(parts->txtName)}, {"highlighted", Shown(parts->selectedImage.get())}});
    out["groups"] = std::move(groups);
    json missions = json::array();
    // Skips entries as the group loop does, so match missions by name and not by index.
    for (auto& m : maps->mission)
        if (GameObject* go = m.get())
            if (auto* parts = go->GetComponent<MissionBtnScript>())
                missions.push_back({{"name", TextOf(parts->LevelName)},
                                    {"locked", Shown(parts->LockImage.get())},
                                    {"highlighted", Shown(parts->SelectedImage.get())}});
    out["missions"] = std::move(missions);
    return out;
}

json Menu() {
    json out;
    ScreenManager* screens = FindObjectOfType<ScreenManager>();
    // Written in every case, so the section is a JSON object even when no screen is found.
    out["screen"] = screens ? json(ScreenName(screens->screens)) : json(nullptr);
    if (MainMenu* menu = MainMenu::Registered()) out["mainMenu"] = MainMenuSection(menu);
    if (TopPanelController* top = TopPanelController::Registered()) out["topPanel"] = TopPanelSection(top);
    if (CharacterSelection* screen = CharacterSelection::Registered())
        out["characterSelection"] = CharacterSection(screen);
    if (MapManager* maps = MapManager::Registered()) out["mapSelection"] = MapSection(maps);
    // "quality" comes from the settings screen but "qualityName" from the engine's current level,
    // so the two are read from separate sources.
    if (SettingsManager* settings = SettingsManager::Registered())
        out["settings"] = {
            {"quality", settings->quality()},
            {"qualityName", QualitySettings::current().name},
            {"music", settings->MusicSlider ? json(settings->MusicSlider->value()) : json(nullptr)},
            {"effects",
             settings->ClikSoundSlider ? json(settings->ClikSoundSlider->value()) : json(nullptr)}};
    if (StoreManager* store = StoreManager::Registered())
        out["store"] = {{"coins", TextOf(store->txtCoins)}, {"diamonds", TextOf(store->txtDiamonds)}};
    // Finding the component is the whole test; unlike the panels above, Shown is not consulted.
    out["exitWindow"] = FindObjectOfType<ExitManager>() != nullptr;
    return out;
}

} // namespace

void RegisterMenuDump() {
    // Passes the function, not its result, so values are read when the driver calls it.
    ScriptDriver::AddDumpSection("menu", Menu);
}
