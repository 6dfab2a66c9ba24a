/*
 * Places the player near a named animal, and checks or waits for that animal's state. Handlers get
 * the rest of a script line as text, and one that returns false leaves the reason in `why`. The
 * animal is looked up by name through FindPrey at each check, so during a wait the nearest match
 * can change from one frame to the next. Distances between player and animal ignore height, while
 * the sight test works in three dimensions. RegisterPreyCommands must run before a script can use
 * these verbs, since it puts them into ScriptDriver's table.
 */
#include "app/PreyCommands.h"

#include "app/ScriptDriver.h"
#include "combat/StatusC.h"
#include "content/PhysicsLayers.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Objects.h"
#include "engine/terrain/Terrain.h"
#include "levels/GamePlay.h"
#include "world/PreyAI.h"

#include <cmath>
#include <sstream>

using namespace engine;

namespace {

// Height is dropped, so (3, 5, 4) lies 5 units from the origin.
float FlatDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0.0f;
    return glm::length(d);
}

// Null when no GamePlay is registered or when it holds no player.
GameObject* Player() {
    GamePlay* game = GamePlay::Registered();
    return game ? game->player.get() : nullptr;
}

// Whether the ground from `from` to `to` can be walked on all the way (sampled every two units).
bool WalkableLine(const Vector3& from, const Vector3& to) {
    const float length = FlatDistance(from, to);
    for (float s = 0.0f; s <= length; s += 2.0f) {
        // The guard avoids dividing by zero when both points coincide. A length of 5 gives points
        // 0, 2 and 4 units along the line.
        const Vector3 p = from + (to - from) * (length > 0.0f ? s / length : 0.0f);
        NavMeshHit hit;
        // The search reaches 1.5 units so that the straight line may pass a little above or below
        // the ground, but a hit more than 1 unit to the side means the point itself is off the
        // mesh.
        if (!NavMesh::SamplePosition(p, &hit, 1.5f) || FlatDistance(hit.position, p) > 1.0f) return false;
    }
    return true;
}

// Nothing but the two animals between eye heights at `from` and `to`.
bool ClearSight(const Vector3& from, const Vector3& to) {
    // The player and the animal would otherwise block the ray with their own colliders.
    const int mask =
        Physics::DefaultRaycastLayers & ~(1 << content::kPlayerLayer | 1 << content::kAnimalLayer);
    const Vector3 eye = from + Vector3(0, 1.4f, 0), target = to + Vector3(0, 0.9f, 0);
    const Vector3 d = target - eye;
    // The ray ends at the target point, so an obstacle behind the animal does not count.
    return !Physics::Raycast(eye, glm::normalize(d), nullptr, glm::length(d), mask,
                             QueryTriggerInteraction::Ignore);
}

float GroundHeight(const Vector3& at, float fallback) {
    Terrain* terrain = Terrain::activeTerrain();
    if (!terrain) return fallback;
    // SampleHeight is relative to the terrain, hence the added y. The higher value wins: with a
    // fallback of 3, a sample of 2.5 and a terrain at y = 1, the result is 3.5.
    return std::max(fallback, terrain->SampleHeight(at) + terrain->transform()->position().y);
}

// place-player NAME DISTANCE: on walkable ground DISTANCE units from the animal, on the side the
// player stands if it can (else turning round it 30 degrees at a time), preferring a spot with a
// clear view of it and a walkable run-up.
bool PlacePlayer(const std::string& rest, std::string& why) {
    std::istringstream words(rest);
    std::string name;
    float distance = 0.0f;
    // Written as a negated range so that a NaN fails too.
    if (!(words >> name >> distance) || !(distance > 0.5f && distance <= 100.0f)) {
        why = "needs an animal's name and a distance from 0.5 to 100 units";
        return false;
    }
    GameObject* player = Player();
    if (!player) {
        why = "no mission is running with a player";
        return false;
    }
    PreyAI* prey = FindPrey(name);
    if (!prey) {
        why = "no living hunted animal named '" + name + "' (the animals come when the hunt starts)";
        return false;
    }
    const Vector3 at = prey->transform()->position();
    Vector3 back = player->transform()->position() - at;
    back.y = 0.0f;
    // Normalizing a zero vector would give NaN, so a player standing on the animal gets a fixed
    // direction.
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : Vector3(0, 0, -1);

    bool found = false, clear = false;
    Vector3 spot(0.0f);
    for (int k = 0; k < 12 && !clear; ++k) {
        // For k = 0, 1, 2, 3, 4 the turn is 0, 30, -30, 60, -60 degrees, and k = 11 gives 180, so
        // the twelve tries cover the circle, starting from the player's own side.
        const float turn = float((k + 1) / 2) * (k % 2 ? 30.0f : -30.0f) * Mathf::Deg2Rad;
        const Vector3 dir(back.x * std::cos(turn) + back.z * std::sin(turn), 0.0f,
                          -back.x * std::sin(turn) + back.z * std::cos(turn));
        NavMeshHit hit;
        // The hit may lie up to 2 units from the point asked for, so the final distance is
        // approximate.
        if (!NavMesh::SamplePosition(at + dir * distance, &hit, 2.0f)) continue;
        if (!WalkableLine(hit.position, at)) continue;
        const Vector3 candidate(hit.position.x, GroundHeight(hit.position, hit.position.y), hit.position.z);
        clear = ClearSight(candidate, at);
        // The first walkable spot is kept as a fallback, and a later one replaces it only if it
        // has clear sight, which also ends the loop.
        if (!found || clear) spot = candidate;
        found = true;
    }
    if (!found) {
        why = "no walkable ground " + std::to_string(distance) + " units from the " + name;
        return false;
    }
    const Vector3 to = at - spot;
    player->transform()->SetPosition(spot + Vector3(0, 0.05f, 0));
    // Yaw 0 faces +z, so x comes first in atan2: an animal due +x gives 90 degrees.
    player->transform()->SetEulerAngles(Vector3(0, std::atan2(to.x, to.z) * Mathf::Rad2Deg, 0));
    // Physics queries made before the next step must already find the player at the new place.
    Physics::SyncTransforms();
    for (FollowCamera* follow : FindObjectsOfType<FollowCamera>())
        if (follow->target.get() == player->transform()) follow->SnapToTarget();
    return true;
}

// Leaves `words` just after the state, where WaitPrey goes on to read its seconds. An absent
// animal fails here at once instead of using up the wait.
bool ReadPreyState(std::istringstream& words, std::string& name, std::string& state, std::string& why) {
    if (!(words >> name >> state) ||
        (state != "Calm" && state != "Flee" && state != "Fight" && state != "Return")) {
        why = "needs an animal's name and Calm, Flee, Fight or Return";
        return false;
    }
    if (!FindPrey(name)) {
        why = "no living hunted animal named '" + name + "'";
        return false;
    }
    return true;
}

// The animal's state and how far off it is, for a failure.
std::string Describe(const std::string& name) {
    PreyAI* prey = FindPrey(name);
    if (!prey) return "no living hunted animal named '" + name + "' is left";
    std::ostringstream text;
    text << "the " << name << " is " << PreyStateName(*prey);
    if (GameObject* player = Player())
        text << ", " << FlatDistance(player->transform()->position(), prey->transform()->position())
             << " units from the player";
    return text.str();
}

bool InState(const std::string& name, const std::string& state) {
    PreyAI* prey = FindPrey(name);
    return prey && PreyStateName(*prey) == state;
}

bool ExpectPrey(const std::string& rest, std::string& why) {
    std::istringstream words(rest);
    std::string name, state;
    if (!ReadPreyState(words, name, state, why)) return false;
    if (InState(name, state)) return true;
    why = Describe(name);
    return false;
}

bool WaitPrey(ScriptDriver& driver, const std::string& rest, std::string& why) {
    std::istringstream words(rest);
    std::string name, state;
    double seconds = 0.0;
    if (!ReadPreyState(words, name, state, why)) return false;
    if (!(words >> seconds) || !(seconds >= 0.0)) {
        why = "needs the most seconds to wait after the state";
        return false;
    }
    // RunUntil also returns true when the game is quitting, so success does not prove that the
    // state was reached.
    if (driver.RunUntil([&] { return InState(name, state); }, seconds, why)) return true;
    why += ": " + Describe(name);
    return false;
}

} // namespace

PreyAI* FindPrey(const std::string& name) {
    GameObject* player = Player();
    PreyAI* best = nullptr;
    float bestDistance = 0.0f;
    for (PreyAI* prey : FindObjectsOfType<PreyAI>()) {
        GameObject* go = prey->gameObject();
        // Instantiated copies carry the "(Clone)" suffix, so both spellings match.
        if (go->name != name && go->name != name + "(Clone)") continue;
        auto* status = prey->GetComponent<StatusC>();
        if (!go->activeInHierarchy() || (status && status->isDead())) continue;
        const float d =
            player ? FlatDistance(player->transform()->position(), prey->transform()->position()) : 0.0f;
        // Without a player each distance is 0, so the first living match stays the choice.
        if (!best || d < bestDistance) {
            best = prey;
            bestDistance = d;
        }
    }
    return best;
}

std::string PreyStateName(const PreyAI& prey) {
    // These strings must match the words ReadPreyState accepts, since InState compares them as
    // text.
    switch (prey.state()) {
    case PreyAI::State::Calm:
        return "Calm";
    case PreyAI::State::Flee:
        return "Flee";
    case PreyAI::State::Fight:
        return "Fight";
    case PreyAI::State::Return:
        return "Return";
    }
    return "Calm";
}

void RegisterPreyCommands() {
    ScriptDriver::AddCommand(
        "place-player", "NAME DISTANCE",
        "stand the player's animal DISTANCE units from the hunted animal NAME (e.g. "
        "Deer), on walkable ground in its sight, turned toward it with the cameras behind",
        PlacePlayer);
    ScriptDriver::AddCommand("expect-prey", "NAME STATE",
                             "fail unless the hunted animal NAME nearest to the player is Calm, Flee, Fight "
                             "or Return (going home)",
                             ExpectPrey);
    // Uses the CommandInfo form because WaitPrey needs the driver itself to run frames; the other
    // two handlers do not.
    ScriptDriver::AddCommand({"wait-prey", "NAME STATE S",
                              "run until the hunted animal NAME nearest to the player is Calm, Flee, Fight "
                              "or Return (going home); "
                              "fail after S seconds of game time",
                              WaitPrey});
}
