/*
 * Collects the run's state from the live game into one JSON object, which Digest hashes and
 * Summary shortens. Nothing is cached: two calls agree only if the game has not moved on between
 * them. The scene must still be loaded, which is why FinishRecording in Game.cpp asks for it
 * before the engine quits.
 */
#include "app/EndState.h"

#include "app/SaveSnapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/replay/Replay.h"
#include "engine/runtime/SceneManager.h"
#include "levels/GamePlay.h"
#include "state/GlobalValue.h"

#include <cmath>
#include <cstdio>

using nlohmann::json;

namespace {

// Positions to a millimetre: the digest names the place, not the last bits of a float.
json Place(glm::vec3 p) {
    // 1.23456 becomes 1234.56, rounds to 1235 and ends as 1.235. The result stays a double, so the
    // JSON text is that short decimal.
    auto mm = [](float v) { return std::round(double(v) * 1000.0) / 1000.0; };
    return json::array({mm(p.x), mm(p.y), mm(p.z)});
}

} // namespace

json EndState::Json() {
    json state;
    state["scene"] = engine::SceneManager::GetActiveScene().name();
    json prefs = json::object();
    // With the kind in front, the same text stored as another type still changes the digest.
    for (const auto& [key, kind, value] : engine::PlayerPrefs::All())
        prefs[key] = kind + " " + value;
    state["prefs"] = std::move(prefs);
    engine::Replay saves;
    SaveSnapshot::Capture(engine::Application::persistentDataPath(), saves);
    json files = json::object();
    // This Replay only carries the files here; a digest for each keeps the JSON small.
    for (const auto& [name, bytes] : saves.files)
        files[name] = engine::Replay::Digest(bytes);
    state["files"] = std::move(files);
    // The mission's animal, else the free-roam worlds' player.
    engine::GameObject* player = nullptr;
    if (GamePlay* game = GamePlay::Registered()) player = game->player.get();
    if (!player) player = engine::GameObject::FindWithTag("Player");
    if (player)
        state["player"] = Place(player->transform()->position());
    else
        state["player"] = nullptr;
    return state;
}

std::string EndState::Digest() {
    // A json object keeps its keys sorted, so the text does not depend on the order in which they
    // were set.
    return engine::Replay::Digest(Json().dump());
}

std::string EndState::Summary() {
    // Reading a missing key of a const json is undefined; Json() sets both keys used here, with
    // null for an absent player.
    const json s = Json();
    std::string out = "scene " + s["scene"].get<std::string>() + ", coins " +
                      std::to_string(GlobalValue::TotalCoins()) + ", diamonds " +
                      std::to_string(GlobalValue::TotalDiamonds());
    if (s["player"].is_array()) {
        char buf[96];
        std::snprintf(buf, sizeof buf, ", player at (%.2f, %.2f, %.2f)", s["player"][0].get<double>(),
                      s["player"][1].get<double>(), s["player"][2].get<double>());
        out += buf;
    }
    return out;
}
