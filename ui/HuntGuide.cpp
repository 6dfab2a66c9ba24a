/*
 * Drives the hunting part of the HUD by looking at the live scene. Start copies the mission's
 * wanted species and hides the markers, arrow and map symbols; from then on LateUpdate makes one
 * pass a frame through mission text, kills, the first turn toward the prey, the breath bar, the
 * screen markers and the minimap. Hunted supplies the living mission animals to these steps.
 * FollowKills remembers them in tracked_ between frames, so a kill is noticed without any event,
 * and its totals in killed_ become the counter's text through CounterText.
 */
#include "ui/HuntGuide.h"

#include "combat/StatusC.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Mathf.h"
#include "engine/input/InputBindings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "levels/EventHandlerMaps.h"
#include "levels/GamePlay.h"
#include "packages/animal/AnimalController.h"
#include "packages/creature/CreatureAI.h"
#include "ui/ControlsManager.h"
#include "world/PreyAI.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// An object without a StatusC counts as alive for as long as it is active in the hierarchy.
bool Alive(Component* c) {
    if (!c->gameObject()->activeInHierarchy()) return false;
    auto* status = c->GetComponent<StatusC>();
    return !status || !status->isDead();
}

// The result is the key into killed_, so it must equal the name in the mission's animal list for a
// kill to count there. The object's own name serves only when characterName is missing or empty.
std::string SpeciesOf(GameObject* go) {
    auto* status = go->GetComponent<StatusC>();
    return status && !status->characterName.empty() ? status->characterName : go->name;
}

// Distance over the ground, leaving height out: (0, 5, 0) and (3, 0, 4) are 5 apart.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Called every frame for many objects, so SetActive runs only when the state really changes. Null
// is ignored, which lets callers pass empty slots.
void Show(Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

void SetSprite(Component* c, const std::string& sprite) {
    if (!c) return;
    if (auto* image = c->GetComponent<Image>(); image && image->sprite != sprite) image->sprite = sprite;
}

} // namespace

// Repeats in the list become the wanted number: Hare, Deer, Hare with three hares killed gives
// "Hare 2/2", then "Deer 0/1". A vector holds the pairs because a map would sort the species and
// lose the mission's order.
std::string HuntGuide::CounterText(const std::vector<std::string>& animals,
                                   const std::map<std::string, int>& killed) {
    std::vector<std::pair<std::string, int>> wanted;
    for (const std::string& a : animals) {
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](auto& w) { return w.first == a; });
        if (it == wanted.end())
            wanted.emplace_back(a, 1);
        else
            ++it->second;
    }
    std::string out;
    for (auto& [name, count] : wanted) {
        auto k = killed.find(name);
        // A species without kills has no entry and counts as 0; kills beyond the wanted number are
        // cut off.
        const int done = std::min(count, k == killed.end() ? 0 : k->second);
        if (!out.empty()) out += "    ";
        out += name + " " + std::to_string(done) + "/" + std::to_string(count);
    }
    return out;
}

std::string HuntGuide::ControlsLine(InputDevice device) {
    // An action without a binding shows as "-", so the line stays readable.
    auto key = [device](const char* action) {
        const InputBinding* b = InputBindings::Find(action);
        if (!b) return std::string("-");
        return ControlsManager::KeyLabel(device == InputDevice::Gamepad ? b->pad : b->key);
    };
    if (device == InputDevice::Gamepad)
        return "Left stick: move   hold " + key("Stalk") + ": stalk   hold " + key("Run") + ": run   " +
               key("Bite") + ": bite";
    if (device == InputDevice::Touch) return "Stick: move (a small push stalks)   BITE: bite";
    return key("MoveForward") + " " + key("MoveLeft") + " " + key("MoveBack") + " " + key("MoveRight") +
           ": move   hold " + key("Stalk") + ": stalk   hold " + key("Run") + ": run   " + key("Bite") +
           " or click: bite";
}

// The list is built anew on each call and holds raw pointers, so use it at once and do not store
// it; tracked_ keeps Refs for that reason.
std::vector<PreyAI*> HuntGuide::Hunted() {
    std::vector<PreyAI*> out;
    // Asked several times a frame: the registry, not a search of every object.
    for (PreyAI* p : ComponentRegistry::Of(Engine::current()).Active<PreyAI>())
        if (p->missionAnimal && Alive(p)) out.push_back(p);
    return out;
}

// Shoots a ray from the screen's centre toward the target and stops at a box `inset` smaller on
// each side. With a size of 1920 by 1080, an inset of 70 and a target at (2400, 540), the
// direction is (1, 0), the angle 90 and the point (1850, 540).
glm::vec2 HuntGuide::EdgePoint(glm::vec2 screen, bool behind, glm::vec2 size, float inset, float* angle) {
    const glm::vec2 centre = size * 0.5f;
    glm::vec2 d = screen - centre;
    // A point behind the view projects mirrored through the centre.
    if (behind) d = -d;
    // A target exactly at the centre has no direction and could not be normalized, so it is taken
    // as straight down.
    if (glm::length(d) < 1e-3f) d = glm::vec2(0.0f, -1.0f);
    d = glm::normalize(d);
    // With x as the first argument the angle runs clockwise from up, between -180 and 180: right
    // is 90, left is -90.
    if (angle) *angle = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
    // The floor of 1 keeps the box from turning inside out when the inset is larger than half the
    // screen.
    const glm::vec2 half = glm::max(centre - glm::vec2(inset), glm::vec2(1.0f));
    // The nearer of the two sides ends the ray. A ray nearly parallel to a side gets a huge length
    // for it instead of a division by almost zero.
    const float t = std::min(std::fabs(d.x) > 1e-4f ? half.x / std::fabs(d.x) : 1e9f,
                             std::fabs(d.y) > 1e-4f ? half.y / std::fabs(d.y) : 1e9f);
    return centre + d * t;
}

void HuntGuide::Start() {
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    Missions* mission = levels ? levels->ActiveMission() : nullptr;
    GamePlay* game = GamePlay::Registered();
    const bool survival = game && game->IsSurvival();
    if (mission)
        for (const Animals& a : mission->animals)
            animals_.push_back(a.animals);
    if (objective)
        objective->SetText(survival ? "Hunt as long as you can" : mission ? mission->missionObjective : "");
    FollowKills();
    // FollowKills writes the counter only after a kill, so the opening "0/1" text has to be set
    // here.
    if (counter && !survival) counter->SetText(CounterText(animals_, killed_));
    for (auto& m : markers)
        Show(m.get(), false);
    Show(arrow.get(), false);
    for (auto& s : mapSymbols)
        Show(s.get(), false);
}

void HuntGuide::LateUpdate() {
    WriteMissionText();
    FollowKills();
    FaceTheHunt();
    GamePlay* game = GamePlay::Registered();
    GameObject* player = game ? game->player.get() : nullptr;
    if (breathBar && player)
        if (auto* controller = player->GetComponent<animal::AnimalController>())
            breathBar->SetValueWithoutNotify(controller->breathShare());
    PlaceMarkers();
    PlaceMapSymbols();
}

// Compares the tracked animals with the scene as it is now. One that is gone, inactive or dead
// moves from tracked_ to killed_ in the same step, so the next frame does not count it again.
void HuntGuide::FollowKills() {
    // The tracked ones that fell (their living body goes when the death body comes).
    bool changed = false;
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        GameObject* go = it->first.get();
        auto* status = go ? go->GetComponent<StatusC>() : nullptr;
        if (!go || !go->activeInHierarchy() || (status && status->isDead())) {
            // The species was stored when tracking began, because the object may no longer exist
            // to be asked.
            ++killed_[it->second];
            it = tracked_.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    for (PreyAI* p : Hunted()) {
        GameObject* go = p->gameObject();
        // Entries are matched by object and not by species, so two hares are tracked as two
        // animals.
        if (std::none_of(tracked_.begin(), tracked_.end(), [go](auto& t) { return t.first.get() == go; }))
            tracked_.emplace_back(go, SpeciesOf(go));
    }
    if (!changed || !counter) return;
    GamePlay* game = GamePlay::Registered();
    // Survival has no wanted list, so all species are added up: two hares and a deer show as
    // "Kills 3".
    if (game && game->IsSurvival()) {
        int total = 0;
        for (auto& [species, n] : killed_)
            total += n;
        counter->SetText("Kills " + std::to_string(total));
    } else {
        counter->SetText(CounterText(animals_, killed_));
    }
}

// Waits until the dialog is visible, writes once, and writes again only when the player switches
// to another input device.
void HuntGuide::WriteMissionText() {
    GamePlay* game = GamePlay::Registered();
    if (!game || !game->DailogText || !game->DailogCanvas || !game->DailogCanvas->activeInHierarchy()) return;
    const InputDevice device = Input::lastDevice();
    if (wroteText_ && device == textDevice_) return;
    // The text is saved before the first change, so each rewrite starts from it and the added
    // lines do not pile up.
    if (!wroteText_) description_ = game->DailogText->text;
    wroteText_ = true;
    textDevice_ = device;
    std::string text = description_;
    if (objective && !objective->text.empty()) text += "\n\nObjective: " + objective->text + ".";
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    MapsData* maps = levels ? levels->mapsData.get() : nullptr;
    Missions* mission = levels ? levels->ActiveMission() : nullptr;
    // The emptiness checks must stay ahead of the front() calls. The group is compared by address,
    // and with controlsHintMissions at 3 a mission with Id 2 gets the line while Id 3 does not.
    const bool first = maps && !maps->maps.empty() && !maps->maps.front().missionGroups.empty() &&
                       levels->ActiveMissionGroup() == &maps->maps.front().missionGroups.front() && mission &&
                       mission->Id < controlsHintMissions;
    if (first) text += "\n" + ControlsLine(device);
    game->DailogText->SetText(text);
}

// Tries every frame until both a player and a hunted animal exist, then acts once; faced_ keeps it
// from taking the heading away from the player later.
void HuntGuide::FaceTheHunt() {
    if (faced_) return;
    GamePlay* game = GamePlay::Registered();
    GameObject* player = game ? game->player.get() : nullptr;
    std::vector<PreyAI*> hunted = Hunted();
    if (!player || hunted.empty()) return;
    faced_ = true;
    const Vector3 at = player->transform()->position();
    PreyAI* nearest = *std::min_element(hunted.begin(), hunted.end(), [&](PreyAI* a, PreyAI* b) {
        return FlatDistance(a->transform()->position(), at) < FlatDistance(b->transform()->position(), at);
    });
    const Vector3 to = nearest->transform()->position() - at;
    // Yaw is measured from +z toward +x, so prey straight along +x gives 90 degrees. The camera is
    // snapped after this turn so that it takes up the new heading.
    player->transform()->SetEulerAngles(Vector3(0.0f, std::atan2(to.x, to.z) * Mathf::Rad2Deg, 0.0f));
    if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
        if (auto* follow = cam->GetComponent<FollowCamera>()) follow->SnapToTarget();
}

void HuntGuide::PlaceMarkers() {
    markersShown_ = 0;
    Camera* cam = Camera::main();
    GamePlay* game = GamePlay::Registered();
    GameObject* player = game ? game->player.get() : nullptr;
    std::vector<PreyAI*> hunted = Hunted();
    auto* canvas = GetComponent<Canvas>();
    // Screen points are in pixels and anchored positions in canvas units, hence the divisions by
    // scale below: at scale 2, pixel (800, 400) becomes (400, 200). The floor prevents a division
    // by zero.
    const float scale = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
    const glm::vec2 size{float(Screen::width()), float(Screen::height())};
    PreyAI* nearestOff = nullptr;
    glm::vec3 nearestScreen(0.0f);
    float nearestDistance = 1e9f;
    size_t used = 0;
    if (cam && player) {
        const Vector3 at = player->transform()->position();
        for (PreyAI* p : hunted) {
            // Just above its back, whatever its size.
            float above = 1.2f;
            if (auto* body = p->GetComponent<CapsuleCollider>()) above = body->radius * 2.0f + 0.25f;
            const Vector3 top = p->transform()->position() + Vector3(0.0f, above, 0.0f);
            const glm::vec3 s = cam->WorldToScreenPoint(top);
            const float distance = FlatDistance(p->transform()->position(), at);
            // A point behind the camera can still have x and y within the screen, so z must be
            // positive as well.
            const bool onScreen = s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= size.x && s.y <= size.y;
            if (onScreen && used < markers.size()) {
                RectTransform* m = markers[used++].get();
                if (!m) continue;
                Show(m, true);
                m->anchoredPosition = glm::vec2(s) / scale;
                if (Text* label = m->GetComponentInChildren<Text>()) {
                    const std::string t = std::to_string(int(std::lround(distance))) + " m";
                    if (label->text != t) label->SetText(t);
                }
                ++markersShown_;
            }
            // Only animals off the screen compete for the arrow. One that is on screen but finds
            // no marker left is not a candidate.
            if (!onScreen && distance < nearestDistance) {
                nearestDistance = distance;
                nearestOff = p;
                nearestScreen = s;
            }
        }
    }
    // Hides what the last frame used and this one does not, which is every marker when the camera
    // or player is absent.
    for (size_t i = used; i < markers.size(); ++i)
        Show(markers[i].get(), false);
    // The arrow only when no hunted animal is on screen.
    const bool showArrow = arrow && nearestOff && markersShown_ == 0;
    Show(arrow.get(), showArrow);
    if (!showArrow) return;
    // EdgePoint works in pixels, so the inset is scaled up going in and the result scaled down
    // coming out.
    const glm::vec2 p =
        EdgePoint(glm::vec2(nearestScreen), nearestScreen.z <= 0.0f, size, arrowInset * scale, &arrowAngle_);
    arrow->anchoredPosition = p / scale;
    if (!arrowSprites.empty()) {
        // Picks the sprite nearest to the angle. With 8 sprites the step is 45: -90 becomes 270
        // and picks index 6, while 350 rounds to 8 and the modulo brings it back to 0, pointing
        // up.
        const float step = 360.0f / float(arrowSprites.size());
        const int k = (int(std::lround((arrowAngle_ < 0 ? arrowAngle_ + 360.0f : arrowAngle_) / step)) %
                       int(arrowSprites.size()));
        SetSprite(arrow.get(), arrowSprites[size_t(k)]);
    }
}

void HuntGuide::PlaceMapSymbols() {
    GamePlay* game = GamePlay::Registered();
    GameObject* player = game ? game->player.get() : nullptr;
    if (!mapImage || !player || !mapImage->gameObject()->activeInHierarchy()) return;
    // Through the minimap camera itself, whichever way it is turned.
    GameObject* mapObject = GameObject::Find("MinimapCamera");
    Camera* mapCam = mapObject ? mapObject->GetComponent<Camera>() : nullptr;
    if (!mapCam) return;
    const glm::vec2 size = mapImage->sizeDelta;
    // Viewport coordinates have their middle at 0.5, so subtracting it gives an offset from the
    // picture's centre: 0.75 across a map 200 wide is 50.
    auto onMap = [&](const Vector3& world) {
        return (glm::vec2(mapCam->WorldToViewportPoint(world)) - 0.5f) * size;
    };
    auto place = [&](RectTransform* symbol, const Vector3& world, bool clampToEdge) {
        glm::vec2 offset = onMap(world);
        const glm::vec2 edge = size * 0.5f - glm::vec2(6.0f);
        // Above 1 the point lies outside the edge. Dividing both axes by the larger ratio keeps
        // the direction: on a 200 by 200 map the edge is 94, and (188, 47) becomes (94, 23.5).
        const float over = std::max(std::fabs(offset.x) / edge.x, std::fabs(offset.y) / edge.y);
        if (over > 1.0f) {
            if (!clampToEdge) return false;
            offset /= over;
        }
        symbol->anchoredPosition = offset;
        return true;
    };
    size_t used = 0;
    // A slot is taken only once its symbol has been placed, so a creature off the map leaves it to
    // the next animal. Creatures and hunted animals share mapSymbols, which needs room for both.
    auto next = [&](const std::string& sprite, const Vector3& world, bool clampToEdge) {
        if (used >= mapSymbols.size()) return;
        RectTransform* s = mapSymbols[used].get();
        if (!s || !place(s, world, clampToEdge)) return;
        ++used;
        // The same slot may have shown the other kind a frame ago, so its sprite is set each time.
        SetSprite(s, sprite);
        Show(s, true);
    };
    // Creatures first, so the hunted animals draw over them.
    for (creature::CreatureAI* c : ComponentRegistry::Of(Engine::current()).Active<creature::CreatureAI>())
        if (Alive(c)) next(creatureSymbol, c->transform()->position(), false);
    for (PreyAI* p : Hunted())
        next(quarrySymbol, p->transform()->position(), true);
    for (size_t i = used; i < mapSymbols.size(); ++i)
        Show(mapSymbols[i].get(), false);
    if (!playerSymbol) return;
    const Vector3 at = player->transform()->position();
    place(playerSymbol.get(), at, true);
    if (playerSprites.empty()) return;
    // The way it faces, as the map shows it: degrees clockwise from up.
    const glm::vec2 ahead = onMap(at + player->transform()->forward()) - onMap(at);
    float angle = std::atan2(ahead.x, ahead.y) * Mathf::Rad2Deg;
    if (angle < 0.0f) angle += 360.0f;
    // Same rounding as for the arrow: with 16 sprites, 355 degrees rounds to 16 and wraps to 0.
    const float step = 360.0f / float(playerSprites.size());
    SetSprite(playerSymbol.get(),
              playerSprites[size_t(int(std::lround(angle / step)) % int(playerSprites.size()))]);
}
