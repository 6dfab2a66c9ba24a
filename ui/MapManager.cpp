/*
 * Presents a separate level model, looked up beside the ScreenManager, as map, group and mission
 * buttons. Clicks are passed to that model, and its change events come back to refresh the stored
 * places and the labels. The current map, group and mission are kept as paths and resolved against
 * the model's tree at each use, so a lookup can give null and is tested. After a change of map or
 * mission, PlayButtonHandler runs last, because it reads the model's new state to choose the
 * detail block and to enable Start. Subscriptions to the model and to the top panel have to be
 * dropped when the screen goes.
 */
#include "ui/MapManager.h"

#include "ads/AdsManager.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/EventHandlerMaps.h"
#include "levels/MapBtnController.h"
#include "levels/MissionBtnScript.h"
#include "levels/MissionGroupController.h"
#include "state/ScreenManager.h"
#include "ui/MenuSound.h"
#include "ui/TopPanelController.h"
#include "ui/UIManager.h"

#include <string>

using namespace engine;

namespace {
// An unset label is skipped, so the callers below can write each field without testing it first.
// The Show and SetInteractable helpers treat missing objects the same way.
void Set(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->SetText(text);
}
void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}
void Show(Image* image, bool on) {
    if (image) image->gameObject()->SetActive(on);
}
void SetInteractable(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->interactable = on;
}
// A UI copy takes the rectangle of its slot; a 3D one its world placement.
void PlaceLike(GameObject* copy, Transform* slot) {
    auto* to = copy->GetComponent<RectTransform>();
    auto* from = slot->gameObject()->GetComponent<RectTransform>();
    // The rectangle path needs a RectTransform on both sides. If either one lacks it, the copy
    // gets the slot's world position and rotation instead.
    if (to && from) {
        // The copy's own sizeDelta is passed back in, so the slot decides the anchors, pivot and
        // position while the template keeps its size setting.
        to->SetRect(from->anchorMin, from->anchorMax, from->anchoredPosition, to->sizeDelta, from->pivot);
    } else {
        copy->transform()->SetPositionAndRotation(slot->position(), slot->rotation());
    }
}
} // namespace

// The strings are the keys under which callers by name find these methods. If a method is renamed,
// its string has to stay the same or such callers lose it.
void MapManager::RegisterMethods(MethodTable& table) {
    table.Add("OnPlayClick", &MapManager::OnPlayClick);
    table.Add("NextMap", &MapManager::NextMap);
    table.Add("PreviousMap", &MapManager::PreviousMap);
    table.Add("NextMission", &MapManager::NextMission);
    table.Add("PreviousMission", &MapManager::PreviousMission);
    table.Add("SelectMission", &MapManager::SelectMission);
    table.Add("SpawnMaps", &MapManager::SpawnMaps);
    table.Add("OnMapClick", &MapManager::OnMapClick);
    table.Add("PanelHandler", &MapManager::PanelHandler);
    table.Add("ClearMissionGroups", &MapManager::ClearMissionGroups);
    table.Add("Dispose", &MapManager::Dispose);
}

// The level model is searched for only on the object that carries the ScreenManager. If either is
// absent the reference stays null, which later methods test for. The back event is subscribed
// here, not in Start, because Start can return early; OnDestroy removes it.
void MapManager::Awake() {
    Singleton::Awake();
    screenMngr = FindObjectOfType<ScreenManager>();
    if (ScreenManager* screens = screenMngr.get())
        eventHandlerMaps = screens->gameObject()->GetComponent<EventHandlerMaps>();
    TopPanelController::BackFrom.Subscribe(this, &MapManager::OnBackFrom);
}

void MapManager::OnBackFrom(Screens screen) {
    // BackFrom is shared by the whole class, so a duplicate of this screen would hear it too. Only
    // the registered instance may react.
    if (!IsRegisteredInstance()) return;
    if (screen == Screens::MapSelection) {
        Dispose();
    } else if (screen == Screens::MissionGroups) {
        PanelHandler(false);
        ClearMissionGroups();
    }
}

void MapManager::Start() {
    EventHandlerMaps* levels = eventHandlerMaps.get();
    // Without the model there is nothing to show or follow. Start leaves before subscribing, so
    // subscribed_ stays false and Unsubscribe later has nothing to undo.
    if (!levels) {
        Debug::LogWarning("MapManager: no level model on the screen holder");
        return;
    }
    UpdateMap(levels->ActiveMap());
    // The group path has to be set before UpdateMission runs, because that method reads the
    // group's mission count for the "1/5" label and for the limits of the arrow buttons.
    ActiveMissionGroup_ = LevelPath::Of(levelTree(), levels->ActiveMissionGroup());
    UpdateMission(levels->ActiveMission());

    levels->MissionChanged.Subscribe(this, &MapManager::UpdateMission);
    levels->MissionGroupChanged.Subscribe(this, &MapManager::UpdateMissionGroup);
    levels->MapChanged.Subscribe(this, &MapManager::UpdateMap);
    subscribed_ = true;

    if (Button* b = btnStart.get()) b->onClick.Subscribe(this, &MapManager::OnPlayClick);

    MapsData* tree = levels->mapsData.get();
    // The map's Id serves as its index, and the bounds test comes before the element is read. With
    // 3 maps and Id 1, 2 < 3 holds and maps[2] must have a group; with Id 2, 3 < 3 fails and
    // nothing past the end is touched.
    const bool nextMapPlayable = tree && activeMap() && activeMap()->Id + 1 < int(tree->maps.size()) &&
                                 !tree->maps[size_t(activeMap()->Id + 1)].missionGroups.empty();
    if (nextMapPlayable) {
        if (Button* b = btnMapBack.get()) b->onClick.Subscribe(this, &MapManager::PreviousMap);
        if (Button* b = btnMapNext.get()) b->onClick.Subscribe(this, &MapManager::NextMap);
    } else {
        SetInteractable(btnMapBack, false);
        SetInteractable(btnMapNext, false);
    }

    if (Button* b = btnLevelBack.get()) b->onClick.Subscribe(this, &MapManager::PreviousMission);
    if (Button* b = btnLevelNext.get()) b->onClick.Subscribe(this, &MapManager::NextMission);
    if (Button* b = btnDaimondReward.get())
        b->onClick.Subscribe("AdsManager.GetDaimond", [] {
            // The ads manager is looked up at each click, not captured when the button is wired,
            // so a click while there is none does nothing.
            if (AdsManager* ads = AdsManager::Instence.get()) ads->GetDaimond();
        });

    SpawnMissionGroups();
    SpawnMission();
    PanelHandler(false);
    // The detail block and the start button follow the active group from the first frame, so a
    // survival group chosen on an earlier visit shows its own detail at once.
    PlayButtonHandler();
}

void MapManager::OnDestroy() {
    TopPanelController::BackFrom.Unsubscribe(this, &MapManager::OnBackFrom);
    Unsubscribe();
}

// Reached from Dispose and again from OnDestroy; the flag turns the second call into a no-op.
// Dispose calls it before asking for destruction, so model events stop reaching a screen that is
// on its way out.
void MapManager::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventHandlerMaps* levels = eventHandlerMaps.get()) {
        levels->MissionChanged.Unsubscribe(this, &MapManager::UpdateMission);
        levels->MissionGroupChanged.Unsubscribe(this, &MapManager::UpdateMissionGroup);
        levels->MapChanged.Unsubscribe(this, &MapManager::UpdateMap);
    }
}

// Asks the model directly instead of using ActiveMissionGroup_, so the answer does not depend on
// whether the group event or the mission event arrives first.
bool MapManager::SurvivalGroupActive() const {
    EventHandlerMaps* levels = eventHandlerMaps.get();
    MissionGroups* group = levels ? levels->ActiveMissionGroup() : nullptr;
    return group && group->modeType == Mode::Survival;
}

MapsData* MapManager::levelTree() const {
    EventHandlerMaps* levels = eventHandlerMaps.get();
    return levels ? levels->mapsData.get() : nullptr;
}

// Resolved afresh on each call because a stored pointer could dangle if the tree's lists were
// rebuilt. Use the result at once, test it for null, and do not keep it.
Maps* MapManager::activeMap() const {
    return ActiveMap_.Map(levelTree());
}

MissionGroups* MapManager::activeMissionGroup() const {
    return ActiveMissionGroup_.Group(levelTree());
}

Missions* MapManager::activeMission() const {
    return ActiveMission_.Mission(levelTree());
}

void MapManager::UpdateMap(Maps* map) {
    ActiveMap_ = LevelPath::Of(levelTree(), map);
    if (map) Set(MapSelect, map->name);
}

void MapManager::UpdateMissionGroup(MissionGroups* missionGroup) {
    ActiveMissionGroup_ = LevelPath::Of(levelTree(), missionGroup);
}

void MapManager::UpdateMission(Missions* missionid) {
    // A survival group has its own set of labels. The early return leaves ActiveMission_, the
    // mission labels and the arrow buttons as they were.
    if (SurvivalGroupActive()) {
        Set(txtmodeObjective, " Survival Mode ");
        Set(txtmodeDescription, " You have to kill each Animal to earn Coins ");
        Set(txtSurvivalCoins, "50 Coins per Kill");
        return;
    }
    ActiveMission_ = LevelPath::Of(levelTree(), missionid);
    if (!missionid) return;
    Set(txtMissionHeader, missionid->name);
    Set(txtMissionObjective, missionid->missionObjective);
    Set(MissionDescription, missionid->Description);
    Set(txtRewardCoins, std::to_string(missionid->rewardCoins));
    Set(txtRewardDiamonds, std::to_string(missionid->rewardDiamond));
    const size_t count = activeMissionGroup() ? activeMissionGroup()->missions.size() : 0;
    // Ids count from 0, hence the + 1: in a group of 5, Id 0 reads "1/5" and Id 4 reads "5/5".
    Set(LevelNumberText, std::to_string(missionid->Id + 1) + "/" + std::to_string(count));
    UpdateButtons();
}

void MapManager::UpdateButtons() {
    if (!activeMission()) return;
    const int count = activeMissionGroup() ? int(activeMissionGroup()->missions.size()) : 0;
    // With 5 missions, Id 0 disables Back and keeps Next on, since 1 < 5; Id 4 disables Next,
    // since 5 < 5 fails. Locks are not considered here: they affect Start, through
    // PlayButtonHandler.
    SetInteractable(btnLevelBack, activeMission()->Id > 0);
    SetInteractable(btnLevelNext, activeMission()->Id + 1 < count);
}

void MapManager::SpawnMissionGroups() {
    // This only forgets the references; it destroys nothing. Callers that replace existing buttons
    // must run ClearMissionGroups first, or the old ones stay on screen with nothing in obj
    // pointing to them.
    obj.clear();
    EventHandlerMaps* levels = eventHandlerMaps.get();
    if (!activeMap() || !levels) return;
    // Sized up front so that obj[a] always stands for group a. Where no button could be made the
    // entry stays null, and the loops over obj skip it.
    obj.resize(activeMap()->missionGroups.size());
    for (size_t a = 0; a < activeMap()->missionGroups.size(); ++a) {
        // The slots are filled in separately from the level data, so there may be fewer of them
        // than groups. With 3 slots, group index 3 gets a warning and no button, and the loop
        // carries on.
        if (a >= missionGroupPosition.size() || !missionGroupPosition[a]) {
            Debug::LogWarning("MapManager: no slot for mission group {} ({} slots)", a,
                              missionGroupPosition.size());
            continue;
        }
        const MissionGroups& group = activeMap()->missionGroups[a];
        GameObject* button = Instantiate(missionGroupTemplate.get(), missionGroupParent.get(), true);
        if (!button) continue;
        PlaceLike(button, missionGroupPosition[a].get());
        button->transform()->SetLocalScale(Vector3(0.6f));
        button->name = "Group" + std::to_string(a);
        if (auto* parts = button->GetComponent<MissionGroupController>()) {
            Set(parts->txtName, group.name);
            // Locked groups can be looked at (their missions show, locked) and wear a lock.
            Show(parts->lockImage.get(), !group.unlock);
            if (Image* selected = parts->selectedImage.get()) selected->sprite = group.modeImage;
        }
        if (auto* face = button->GetComponent<Image>()) face->sprite = group.modeImage;
        if (auto* click = button->GetComponent<Button>()) {
            // The handler keeps its own Ref and index, as the loop's variables are gone by the
            // time of a click. It speaks to the model directly; this screen stores the new group
            // when MissionGroupChanged arrives.
            Ref<EventHandlerMaps> model = levels;
            const int index = int(a);
            click->onClick.Subscribe("ChangeMissionGroup", [model, index] {
                if (EventHandlerMaps* m = model.get()) m->ChangeMissionGroup(index);
            });
        }
        obj[a] = button;
    }
    // Must follow the loop, since the marker sits on a button that has to exist first. The group's
    // Id is used as the index into obj.
    if (MissionGroups* group = levels->ActiveMissionGroup()) SelectMissionGroup(group->Id);
}

void MapManager::SelectMissionGroup(int id) {
    PlayMenuSound(SoundManager::Audio::play);
    // All markers go off before one goes on, so two groups never show as chosen together. An id
    // outside the list, or one whose button was not made, leaves none marked.
    for (auto& button : obj)
        if (GameObject* b = button.get())
            if (auto* parts = b->GetComponent<MissionGroupController>())
                Show(parts->selectedImage.get(), false);
    if (id < 0 || id >= int(obj.size()) || !obj[size_t(id)]) return;
    if (auto* parts = obj[size_t(id)]->GetComponent<MissionGroupController>())
        Show(parts->selectedImage.get(), true);
}

void MapManager::DestroyMission() {
    for (auto& button : mission)
        if (GameObject* b = button.get()) Destroy(b);
    mission.clear();
}

// Can be called repeatedly, because it destroys the previous buttons itself. With no active group
// or map the list is left empty. All mission buttons share one parent, so no slot count needs
// checking as it does for groups.
void MapManager::SpawnMission() {
    DestroyMission();
    EventHandlerMaps* levels = eventHandlerMaps.get();
    MissionGroups* group = levels ? levels->ActiveMissionGroup() : nullptr;
    if (!group || !activeMap()) return;
    Missions* active = levels->ActiveMission();
    mission.resize(group->missions.size());
    for (size_t a = 0; a < group->missions.size(); ++a) {
        const Missions& m = group->missions[a];
        GameObject* button = Instantiate(missionBtn.get(), missionBtnPosition.get());
        if (!button) continue;
        button->name = "Mission" + std::to_string(a);
        auto* parts = button->GetComponent<MissionBtnScript>();
        if (parts) Set(parts->LevelName, m.name);
        auto* click = button->GetComponent<Button>();
        // An open mission gets a click handler; a locked one gets none and is also made
        // non-interactable. If the model has no active mission, the test on active leaves every
        // button unmarked.
        if (m.unlock) {
            if (click) {
                click->interactable = true;
                Ref<MapManager> self = this;
                const int index = int(a);
                click->onClick.Subscribe("SelectMission", [self, index] {
                    if (MapManager* s = self.get()) s->SelectMission(index);
                });
            }
            if (parts) {
                Show(parts->LockImage.get(), false);
                Show(parts->SelectedImage.get(), active && m.Id == active->Id);
            }
        } else {
            if (click) click->interactable = false;
            if (parts) {
                Show(parts->LockImage.get(), true);
                Show(parts->SelectedImage.get(), false);
            }
        }
        mission[a] = button;
    }
}

void MapManager::SelectMission(int id) {
    PlayMenuSound(SoundManager::Audio::other);
    // The model is told first because PlayButtonHandler, at the end, reads the mission the model
    // then holds. The marker is moved in between by list index alone.
    if (EventHandlerMaps* levels = eventHandlerMaps.get()) levels->SelectMission(id);
    for (auto& button : mission)
        if (GameObject* b = button.get())
            if (auto* parts = b->GetComponent<MissionBtnScript>()) Show(parts->SelectedImage.get(), false);
    if (id >= 0 && id < int(mission.size()) && mission[size_t(id)])
        if (auto* parts = mission[size_t(id)]->GetComponent<MissionBtnScript>())
            Show(parts->SelectedImage.get(), true);
    // After stepping onto a locked mission with Next, choosing an open one enables Start again.
    PlayButtonHandler();
}

void MapManager::NextMission() {
    PlayMenuSound(SoundManager::Audio::Next);
    // Only the model is moved here. The labels and arrows follow when its MissionChanged event
    // reaches UpdateMission, and Start is then recomputed for the new mission.
    if (EventHandlerMaps* levels = eventHandlerMaps.get()) levels->NextMission();
    PlayButtonHandler();
}

void MapManager::PreviousMission() {
    PlayMenuSound(SoundManager::Audio::Next);
    if (EventHandlerMaps* levels = eventHandlerMaps.get()) levels->PreviousMission();
    PlayButtonHandler();
}

void MapManager::NextMap() {
    // The model has to move first: SpawnMissionGroups works from ActiveMap_, which UpdateMap sets
    // on the MapChanged event. Spawning earlier would rebuild the buttons of the map being left.
    // PreviousMap keeps the same order.
    if (EventHandlerMaps* levels = eventHandlerMaps.get()) levels->NextMap();
    ClearMissionGroups();
    SpawnMissionGroups();
    // The mission buttons belong to the new map's group now; old ones would select its missions
    // under another map's names and locks.
    SpawnMission();
    PlayButtonHandler();
}

void MapManager::PreviousMap() {
    if (EventHandlerMaps* levels = eventHandlerMaps.get()) levels->PreviousMap();
    ClearMissionGroups();
    SpawnMissionGroups();
    SpawnMission();
    PlayButtonHandler();
}

void MapManager::PlayButtonHandler() {
    EventHandlerMaps* levels = eventHandlerMaps.get();
    // Survival depends on no single mission, so Start is simply enabled. Otherwise there must be
    // an active mission and it must be unlocked; a missing model ends in the second branch with
    // Start disabled.
    if (SurvivalGroupActive()) {
        Show(ModeDetail, true);
        Show(MissionDetail, false);
        SetInteractable(btnStart, true);
    } else {
        Show(ModeDetail, false);
        Show(MissionDetail, true);
        Missions* active = levels ? levels->ActiveMission() : nullptr;
        SetInteractable(btnStart, active && active->unlock);
    }
}

void MapManager::OnPlayClick() {
    if (TopPanelController* top = TopPanelController::Registered()) top->Dispose();
    if (UIManager* manager = UIManager::Registered()) manager->InitLoading();
    // Last, because it destroys this screen's own object; the loading window has been requested by
    // then.
    Dispose();
}

void MapManager::SpawnMaps() {
    // Unlike SpawnMissionGroups, this destroys its earlier buttons itself, so it can be called
    // again without a clean-up step.
    for (auto& button : mapObj)
        if (GameObject* b = button.get()) Destroy(b);
    mapObj.clear();
    EventHandlerMaps* levels = eventHandlerMaps.get();
    MapsData* tree = levels ? levels->mapsData.get() : nullptr;
    if (!tree) return;
    mapObj.resize(tree->maps.size());
    for (size_t i = 0; i < tree->maps.size(); ++i) {
        if (i >= missionMapPosition.size() || !missionMapPosition[i]) {
            Debug::LogWarning("MapManager: no slot for map {} ({} slots)", i, missionMapPosition.size());
            continue;
        }
        // Each map button is made a child of its slot, so it needs no PlaceLike call, whereas
        // group buttons share one parent and are moved to their slots.
        GameObject* button = Instantiate(missionMapTemplate.get(), missionMapPosition[i].get());
        if (!button) continue;
        button->name = "Map" + std::to_string(i);
        if (auto* parts = button->GetComponent<MapBtnController>()) {
            Set(parts->Name, tree->maps[i].name);
            Show(parts->lockImage.get(), !tree->maps[i].unlock);
        }
        if (auto* face = button->GetComponent<Image>()) face->sprite = tree->maps[i].mapImage;
        if (auto* click = button->GetComponent<Button>()) {
            Ref<MapManager> self = this;
            const int index = int(i);
            click->onClick.Subscribe("OnMapClick", [self, index] {
                if (MapManager* s = self.get()) s->OnMapClick(index);
            });
        }
        mapObj[i] = button;
    }
}

void MapManager::OnMapClick(int index) {
    EventHandlerMaps* levels = eventHandlerMaps.get();
    MapsData* tree = levels ? levels->mapsData.get() : nullptr;
    // Only an index inside the tree switches to the mission window; with 3 maps, 0 to 2 qualify.
    if (tree && index >= 0 && index < int(tree->maps.size())) PanelHandler(false);
    if (levels) levels->SelectMap(index);
    Debug::LogError(std::to_string(index));
    // The groups and missions of the map shown before are removed, not left under the new ones.
    ClearMissionGroups();
    SpawnMissionGroups();
    SpawnMission();
    PlayButtonHandler();
}

// The two windows exclude each other: true shows the maps, false the missions.
void MapManager::PanelHandler(bool val) {
    Show(winMaps, val);
    Show(winMissions, !val);
    if (ScreenManager* screens = screenMngr.get()) screens->screens = Screens::MapSelection;
}

void MapManager::ClearMissionGroups() {
    for (auto& button : obj)
        if (GameObject* b = button.get()) Destroy(b);
    obj.clear();
}

void MapManager::Dispose() {
    Unsubscribe();
    Destroy(gameObject());
}
