#include "app/PopulationWatch.h"

#include "app/ScriptDriver.h"
#include "combat/RingScript.h"
#include "combat/StatusC.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/terrain/Terrain.h"
#include "packages/creature/CreatureAI.h"
#include "packages/creature/PlayerHealth.h"
#include "world/ClearView.h"
#include "world/FishSwim.h"
#include "world/HawkFlight.h"
#include "world/PreyAI.h"
#include "world/QuorlMouseLook.h"
#include "world/QuorlSystem.h"
#include "world/SimpleAI.h"
#include "world/TeleporterC.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

using namespace engine;
using nlohmann::json;
using Quorl::QuorlSystem;

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// How far from its wander centre an animal may be found: its wander area plus a flight (a
// fighter's leash; a timid animal's strolls, then fleeing until the predator is out of sight and the
// leg planned beyond that; a bird's circle and a swoop; a fish's roam and a dart). 0: no bound.
float Allowance(const GameObject& o) {
    if (auto* hawk = o.GetComponent<Quorl::Example::HawkFlight>()) return hawk->Reach();
    if (auto* fish = o.GetComponent<Quorl::Example::FishSwim>()) return fish->Reach();
    if (auto* creature = o.GetComponent<creature::CreatureAI>()) return creature->LeashRadius();
    if (auto* prey = o.GetComponent<PreyAI>())
        return prey->fierce ? prey->LeashRadius() : prey->WanderReach() + prey->sightRadius + prey->fleeStep;
    if (auto* wander = o.GetComponent<Quorl::Example::SimpleAI>()) return wander->WanderReach();
    return 0.0f;
}

// Where an animal strolls, circles or swims around now, as its behaviour holds it; `placed` (where
// the watch first saw it) for one without.
Vector3 WanderCentre(const GameObject& o, const Vector3& placed) {
    if (auto* hawk = o.GetComponent<Quorl::Example::HawkFlight>()) return hawk->home();
    if (auto* fish = o.GetComponent<Quorl::Example::FishSwim>()) return fish->home();
    if (auto* creature = o.GetComponent<creature::CreatureAI>()) return creature->home();
    if (auto* prey = o.GetComponent<PreyAI>()) return prey->WanderCentre();
    if (auto* wander = o.GetComponent<Quorl::Example::SimpleAI>()) return wander->startPoint();
    return placed;
}

// Watches the live population every frame (LateUpdate, after the cameras moved) and samples the
// player's surroundings once a second.
class PopulationWatchC final : public Behaviour {
    KES_COMPONENT(PopulationWatchC, Behaviour)
public:
    static inline Ref<PopulationWatchC> current;

    // Keeps the walker alive, so a walk lasts as long as it was meant to.
    bool hardy = false;
    // Walks the player from one random point of the inner world to the next, as a wandering player
    // would (the stick, at a walk), turning its view the way it goes.
    bool walk = false;

    void Update() override {
        if (!walk) return;
        Terrain* terrain = Terrain::activeTerrain();
        QuorlSystem* s = QuorlSystem::Instance.get();
        Transform* player = s ? s->m_PlayerObject.get() : nullptr;
        if (!terrain || !terrain->terrainData || !player) return;
        const Vector3 at = player->position();
        const Vector3 size = terrain->terrainData->size(), corner = terrain->GetPosition();
        if (Time::time() >= nextWaypointBy_ || Flat(at, waypoint_) < 8.0f) {
            const glm::vec2 r(Random::Range(0.2f, 0.8f), Random::Range(0.2f, 0.8f));
            waypoint_ = Vector3(corner.x + r.x * size.x, 0.0f, corner.z + r.y * size.z);
            nextWaypointBy_ = Time::time() + 45.0f;
        }
        Vector3 dir = waypoint_ - at;
        dir.y = 0.0f;
        dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : Vector3(0, 0, 1);
        // The walker of the free-roam showcase turns its body (and view) towards where it goes.
        for (auto* look :
             player->gameObject()->GetComponentsInChildren<Quorl::Example::Player::QuorlMouseLook>()) {
            const float want = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg - look->mouseAbsolute().x;
            float& yaw = look->targetCharacterDirection.y;
            yaw += std::clamp(Mathf::DeltaAngle(yaw, want), -60.0f * Time::deltaTime(),
                              60.0f * Time::deltaTime());
        }
        Vector3 forward(0, 0, 1);
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) forward = cam->transform()->forward();
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
        const Vector3 right(forward.z, 0.0f, -forward.x);
        Input::SetGamepadAxes(glm::vec2(glm::dot(dir, right), glm::dot(dir, forward)) * 0.7f, {0, 0}, 0);
    }

    void LateUpdate() override {
        if (hardy)
            if (GameObject* player = GameObject::FindWithTag("Player")) {
                if (auto* health = player->GetComponent<creature::PlayerHealth>())
                    health->currentHealth = health->maxHealth;
                if (auto* status = player->GetComponent<StatusC>()) status->health = status->totalMaxHealth;
                if (auto* ring = player->GetComponent<RingScript>()) ring->health = ring->StartingHealth;
            }
        QuorlSystem* s = QuorlSystem::Instance.get();
        if (!s) return;
        // What the player actually sees: the exact view, bodies of about a unit.
        const Quorl::Utility::ClearView view = Quorl::Utility::ClearView::Current(0.0f, true);
        // A cut (the camera jumping to a new place, as when a mission starts) shows a new picture
        // all at once; nothing in it popped in.
        if (Camera* camera = Camera::main()) {
            const Vector3 eye = camera->transform()->position(), ahead = camera->transform()->forward();
            if (glm::distance(eye, lastEye_) > 4.0f || glm::dot(ahead, lastAhead_) < 0.85f) {
                if (primed_) ++cuts_;
                primed_ = false;
            }
            lastEye_ = eye;
            lastAhead_ = ahead;
        }
        const std::vector<GameObject*> objects = s->m_SpawnedObjects();
        const std::vector<std::string> ids = s->SpawnIDList();
        std::set<uint64_t> now;
        const float dt = Time::deltaTime();
        for (size_t i = 0; i < objects.size(); ++i) {
            GameObject* o = objects[i];
            if (!o) continue;
            const uint64_t key = o->handle().Key();
            now.insert(key);
            const Vector3 at = o->transform()->position();
            const bool active = o->activeInHierarchy();
            const bool seen = active && view.Sees(at, 1.0f);
            auto it = tracked_.find(key);
            const bool newLife = it == tracked_.end() || !it->second.registered;
            Track& t = tracked_[key];
            if (newLife) {
                Finish(t);
                t = Track{};
                t.spawnId = ids[i];
                t.allowed = Allowance(*o);
                t.centre = at;
                t.last = at;
            }
            // What stood in sight when the watch began (or at a cut) did not appear: it was there.
            if (seen && (newLife || !t.active) && primed_)
                Note(appeared_, "appeared", o->name, glm::distance(at, view.eye()));
            // Hidden while the player looked at it (a node hiding its group).
            if (t.seen && !active) Note(vanished_, "vanished", o->name, glm::distance(at, view.eye()));
            if (active) {
                t.path += glm::distance(at, t.last);
                t.activeTime += dt;
                t.farthest = std::max(t.farthest, Flat(at, WanderCentre(*o, t.centre)));
            }
            t.last = at;
            t.active = active;
            t.seen = seen;
            t.registered = true;
        }
        for (auto& [key, t] : tracked_) {
            if (!t.registered || now.count(key)) continue;
            // Gone from the registry since the last frame, while it was in clear view then.
            if (t.seen) Note(vanished_, "vanished", "(removed)", 0.0f);
            t.registered = false;
            Finish(t);
        }

        primed_ = true;
        if (Time::time() >= nextSample_) {
            nextSample_ = Time::time() + 1.0f;
            Sample(*s, objects, ids);
        }
    }

    json Figures() {
        std::map<std::string, Kind> byKind = kinds_;
        for (auto& [key, t] : tracked_)
            if (t.registered) Add(byKind[t.spawnId], t);
        json out;
        out["seconds"] = Time::time() - started_;
        out["appearedInClearView"] = appeared_;
        out["cameraCuts"] = cuts_;
        out["vanishedInClearView"] = vanished_;
        out["examples"] = examples_;
        out["samples"] = samples_;
        int dense = 0;
        std::vector<int> counts = near_;
        for (int n : counts)
            dense += n >= 3;
        std::sort(counts.begin(), counts.end());
        out["samplesWith3Within60"] = dense;
        out["shareWith3Within60"] = samples_ ? double(dense) / samples_ : 0.0;
        out["medianWithin60"] = counts.empty() ? 0 : counts[counts.size() / 2];
        json kinds = json::object();
        for (const auto& [id, k] : byKind)
            kinds[id] = {{"lives", k.lives},
                         {"moved", k.moved},
                         {"watchedLives", k.watched},
                         {"farthestFromCentre", k.farthest},
                         {"allowedFromCentre", k.allowed},
                         {"livesBeyondAllowed", k.beyondAllowed},
                         {"livesWithoutBound", k.unbounded},
                         {"livesBeyond40", k.beyond40}};
        out["kinds"] = kinds;
        return out;
    }

private:
    struct Track {
        std::string spawnId;
        Vector3 centre{0.0f}, last{0.0f};
        float path = 0.0f, activeTime = 0.0f, farthest = 0.0f, allowed = 0.0f;
        bool active = false, seen = false, registered = false, counted = false;
    };
    struct Kind {
        int lives = 0, watched = 0, moved = 0, beyond40 = 0, beyondAllowed = 0, unbounded = 0;
        float farthest = 0.0f, allowed = 0.0f;
    };

    static void Add(Kind& k, const Track& t) {
        ++k.lives;
        k.farthest = std::max(k.farthest, t.farthest);
        k.beyond40 += t.farthest > 40.0f;
        // A unit of slack: a body's length, a frame's step past the line.
        if (t.allowed > 0.0f) {
            k.allowed = std::max(k.allowed, t.allowed);
            k.beyondAllowed += t.farthest > t.allowed + 1.0f;
        } else {
            ++k.unbounded;
        }
        // A life watched for at least five seconds in the open counts for "moved".
        if (t.activeTime >= 5.0f) {
            ++k.watched;
            k.moved += t.path >= 2.0f;
        }
    }
    void Finish(Track& t) {
        if (t.spawnId.empty() || t.counted) return;
        Add(kinds_[t.spawnId], t);
        t.counted = true;
    }
    void Note(int& counter, const char* what, const std::string& who, float distance) {
        ++counter;
        if (examples_.size() < 20)
            examples_.push_back({{what, who}, {"distance", distance}, {"time", Time::time()}});
    }

    void Sample(QuorlSystem& s, const std::vector<GameObject*>& objects,
                const std::vector<std::string>& ids) {
        std::set<std::string> wildlife;
        for (auto& lists : s.BiomeList)
            for (auto& r : lists.WildlifeObjects)
                if (r) wildlife.insert(r->SpawnID);
        const Vector3 player = s.PlayerPosition();
        int n = 0;
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i] && objects[i]->activeInHierarchy() && wildlife.count(ids[i]) &&
                Flat(objects[i]->transform()->position(), player) <= 60.0f)
                ++n;
        near_.push_back(n);
        ++samples_;
    }

    std::unordered_map<uint64_t, Track> tracked_;
    std::map<std::string, Kind> kinds_;
    json examples_ = json::array();
    int appeared_ = 0, vanished_ = 0, samples_ = 0;
    std::vector<int> near_;
    float nextSample_ = 0.0f;
    bool primed_ = false;
    int cuts_ = 0;
    Vector3 lastEye_{0.0f}, lastAhead_{0.0f};
    Vector3 waypoint_{0.0f};
    float nextWaypointBy_ = 0.0f;
    float started_ = Time::time();
};

// view-population ID DISTANCE [UP]: stands the player DISTANCE units from the nearest shown copy of
// the population's SpawnID (up to four times as far, to stand on dry ground), on the ground, turned
// towards it (the walker's view UP degrees up).
bool ViewPopulation(const std::string& rest, std::string& why) {
    std::istringstream words(rest);
    std::string id;
    float distance = 0.0f, up = 0.0f;
    if (!(words >> id >> distance) || !(distance > 0.5f)) {
        why = "needs a SpawnID and a distance";
        return false;
    }
    words >> up;
    QuorlSystem* s = QuorlSystem::Instance.get();
    Transform* player = s ? s->m_PlayerObject.get() : nullptr;
    if (!player) {
        why = "there is no population with a player here";
        return false;
    }
    const Vector3 from = player->position();
    GameObject* best = nullptr;
    const std::vector<GameObject*> objects = s->m_SpawnedObjects();
    const std::vector<std::string> ids = s->SpawnIDList();
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] && ids[i] == id && objects[i]->activeInHierarchy() &&
            (!best ||
             Flat(objects[i]->transform()->position(), from) < Flat(best->transform()->position(), from)))
            best = objects[i];
    if (!best) {
        why = "no shown copy of '" + id + "'";
        return false;
    }
    const Vector3 at = best->transform()->position();
    Vector3 away = from - at;
    away.y = 0.0f;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vector3(0, 0, -1);
    // On dry ground: the side the player is on if it can, else round the animal.
    GameObject* water = GameObject::FindWithTag("Water");
    Terrain* terrain = Terrain::activeTerrain();
    auto ground = [&](const Vector3& p) {
        return terrain ? terrain->SampleHeight(p) + terrain->GetPosition().y : p.y;
    };
    // Farther out when all round is water (a fish in a wide lake).
    Vector3 spot = at + away * distance;
    bool dry = false;
    for (float reach = distance; !dry && reach <= 4.0f * distance; reach += 0.5f * distance)
        for (int i = 0; i < 24 && !dry; ++i) {
            const float a = float(i) * 0.2618f;
            const Vector3 dir(away.x * std::cos(a) - away.z * std::sin(a), 0.0f,
                              away.x * std::sin(a) + away.z * std::cos(a));
            const Vector3 p = at + dir * reach;
            if (!water || ground(p) > water->transform()->position().y + 0.3f) {
                spot = p;
                dry = true;
            }
        }
    spot.y = ground(spot) + 0.1f;
    const Vector3 to = at - spot;
    const float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
    player->SetPosition(spot);
    player->SetEulerAngles(Vector3(0, yaw, 0));
    if (auto* body = player->gameObject()->GetComponent<Rigidbody>()) body->SetVelocity(Vector3(0.0f));
    for (auto* look :
         player->gameObject()->GetComponentsInChildren<Quorl::Example::Player::QuorlMouseLook>()) {
        look->targetCharacterDirection = Vector2(0.0f, yaw - look->mouseAbsolute().x);
        look->targetDirection = Vector2(-up + look->mouseAbsolute().y, 0.0f);
    }
    Physics::SyncTransforms();
    for (FollowCamera* follow : FindObjectsOfType<FollowCamera>())
        if (follow->target.get() == player) follow->SnapToTarget();
    return true;
}

} // namespace

void RegisterPopulationWatch() {
    ScriptDriver::AddCommand("view-population", "ID DISTANCE [UP]",
                             "stand the player DISTANCE units from the nearest shown population copy of "
                             "SpawnID, turned towards it (the walker looking UP degrees up)",
                             ViewPopulation);
    ScriptDriver::AddCommand("watch-population", "[hardy] [walk]",
                             "from now on, watch the population: objects appearing or vanishing in clear "
                             "view, animals near the player, distances from their wander centres (hardy: "
                             "keep the player's health full; walk: walk the player from one random point "
                             "of the inner world to the next)",
                             [](const std::string& rest, std::string& why) {
                                 if (!QuorlSystem::Instance) {
                                     why = "there is no population in this scene";
                                     return false;
                                 }
                                 GameObject* go = GameObject::Create("Population Watch");
                                 PopulationWatchC::current = go->AddComponent<PopulationWatchC>();
                                 PopulationWatchC::current->hardy = rest.find("hardy") != std::string::npos;
                                 PopulationWatchC::current->walk = rest.find("walk") != std::string::npos;
                                 // The walk stays in its scene: no portal takes it elsewhere.
                                 if (PopulationWatchC::current->walk)
                                     for (TeleporterC* portal : FindObjectsOfType<TeleporterC>())
                                         portal->SetEnabled(false);
                                 return true;
                             });
    ScriptDriver::AddCommand(
        "population-figures", "FILE", "write what watch-population saw as JSON, and log a summary line",
        [](const std::string& rest, std::string& why) {
            PopulationWatchC* watch = PopulationWatchC::current.get();
            if (!watch) {
                why = "watch-population has not started";
                return false;
            }
            const json figures = watch->Figures();
            std::ofstream(rest) << figures.dump(2) << "\n";
            auto n = [](const json& v) { return v.get<double>(); };
            Debug::Log(
                "population: {:.0f} s: {:.0f} appeared and {:.0f} vanished in clear view; {:.0f}% of {:.0f} "
                "samples with 3 or more animals within 60 units (median {:.0f})",
                n(figures["seconds"]), n(figures["appearedInClearView"]), n(figures["vanishedInClearView"]),
                100.0 * n(figures["shareWith3Within60"]), n(figures["samples"]),
                n(figures["medianWithin60"]));
            for (const auto& [id, k] : figures["kinds"].items())
                Debug::Log(
                    "population: {}: {:.0f} lives, farthest {:.1f} from its wander centre (its area and a "
                    "flight: {:.1f}), {:.0f} beyond that, {:.0f} unbounded; moved {:.0f} of {:.0f}",
                    id, n(k["lives"]), n(k["farthestFromCentre"]), n(k["allowedFromCentre"]),
                    n(k["livesBeyondAllowed"]), n(k["livesWithoutBound"]), n(k["moved"]),
                    n(k["watchedLives"]));
            return true;
        });
}
