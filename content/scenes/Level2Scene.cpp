// Level2, the population showcase: a large generated world of grassland, flower meadows,
// highlands and lake shores stocked by node spawning, walked in first person with mouse look and a
// hidden cursor. A click removes the animal at the centre of the view; Tab opens the
// spawn-by-ID panel; F8 shows the population overlay; Escape pauses.
#include "content/Content.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/gameplay/GameplayContent.h"
#include "content/level1/Level1Content.h"
#include "content/widgets/UiBuilder.h"
#include "content/world/GeneratedWorld.h"
#include "content/world/MinimapCamera.h"
#include "content/world/PauseMenu.h"
#include "content/world/PopulationSetup.h"
#include "content/world/WorldHooks.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Text.h"
#include "packages/rpg/SaveLoad.h"
#include "state/Palette.h"
#include "world/DespawnObject.h"
#include "world/QuorlCharacterController.h"
#include "world/QuorlHideMouse.h"
#include "world/QuorlMouseLook.h"

#include <memory>

using namespace engine;

namespace content {

namespace {

constexpr uint32_t kLevel2Seed = 51902;
inline const std::string kLevel2Minimap = "Level2Minimap";

TerrainGeneratorSettings Level2World() {
    TerrainGeneratorSettings s;
    s.size = {900.0f, 90.0f, 900.0f};
    s.heightmapResolution = 449;
    s.alphamapResolution = 448;
    s.waterLevel = 8.0f;
    return s;
}

// The walker: a capsule on a rigid body, the first-person camera at eye height.
GameObject* BuildWalker(const glm::vec3& at) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform()->SetPosition(at + glm::vec3(0, 1.2f, 0));
    auto* body = player->AddComponent<Rigidbody>();
    body->mass = 70.0f;
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.6f;
    capsule->center = Vector3(0, 0.8f, 0);
    auto* steps = player->AddComponent<AudioSource>();
    steps->SetVolume(0.5f);
    auto* walker = player->AddComponent<Quorl::Example::Player::QuorlCharacterController>();
    walker->footStepSound = AudioClip::Find(kStepSound);
    walker->walkFootStepSeconds = 0.5f;
    walker->runFootStepSeconds = 0.3f;
    player->AddComponent<Quorl::Example::Player::QuorlHideMouse>();
    player->AddComponent<rpg::SaveLoad>();

    GameObject* eye = GameObject::Create("Main Camera", player->transform());
    eye->SetTag("MainCamera");
    // Just above the capsule, so the view's centre ray starts outside the walker's own body.
    eye->transform()->SetLocalPosition(Vector3(0, 1.7f, 0));
    auto* camera = eye->AddComponent<Camera>();
    camera->nearClipPlane = 0.1f;
    auto* look = eye->AddComponent<Quorl::Example::Player::QuorlMouseLook>();
    look->characterBody = player;
    look->clampInDegrees = Vector2(360.0f, 170.0f);
    eye->AddComponent<Quorl::Example::DespawnObject>();
    return player;
}

// A crosshair at the centre of the view and a line of help.
void BuildHud() {
    GameObject* canvas = widgets::MakeCanvas("Level2 HUD", 3);
    widgets::Caption("Crosshair", canvas->transform(), "+", 30, Palette::kCrosshair,
                     widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {40, 40});
    widgets::Caption("Help", canvas->transform(),
                     "WASD walk   Shift run   Space jump   Click: remove animal   Tab: spawn by ID   F8: "
                     "population   M: map   Esc: pause",
                     16, Palette::kHelp, widgets::Anchor::At(0.5f, 0), {0, 24}, {1000, 28});
}

void Build(std::any& prepared) {
    auto world = std::any_cast<std::shared_ptr<WorldPreparation>>(prepared);
    if (!world)
        world = std::make_shared<WorldPreparation>(GeneratedWorld::Prepare(kLevel2Seed, Level2World()));
    GameObject* terrainObject = GeneratedWorld::Build(*world);
    Terrain* terrain = terrainObject->GetComponent<Terrain>();
    const GeneratedTerrain& g = world->terrain;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.05f;

    // Start on dry, gentle ground near the middle.
    glm::vec3 start(g.settings.size.x * 0.5f, 0.0f, g.settings.size.z * 0.5f);
    for (float r = 0.0f; r < 300.0f; r += 4.0f) {
        bool found = false;
        for (int i = 0; i < 16 && !found; ++i) {
            const float a = float(i) / 16.0f * 6.2831853f;
            const float x = g.settings.size.x * 0.5f + std::cos(a) * r,
                        z = g.settings.size.z * 0.5f + std::sin(a) * r;
            if (g.HeightAt(x, z) > g.settings.waterLevel + 2.0f && g.SlopeAt(x, z) < 12.0f) {
                start = glm::vec3(x, g.HeightAt(x, z), z);
                found = true;
            }
        }
        if (found) break;
    }
    start.y = terrain->SampleHeight(start);
    Vector3 walkerAt = start;
    TakeQuickLoadPlace(walkerAt);
    GameObject* player = BuildWalker(walkerAt);
    if (walkerAt != start) player->transform()->SetPosition(walkerAt);
    BuildHud();

    // Travellers from Level1 arrive where the walker starts; the portal beside it leads back.
    GameObject::Create(kLevel2ArrivalPoint)->transform()->SetPosition(start);
    glm::vec3 portal = start + glm::vec3(6.0f, 0.0f, 4.0f);
    portal.y = terrain->SampleHeight(portal);
    BuildTeleporterGate("Portal to Level1", portal, kLevel1Scene, kLevel1FromLevel2,
                        {0.4f, 0.75f, 1.0f, 0.8f});

    if (Quorl::QuorlSystem* population = PopulationSetup::Build(
            kLevel2Scene, 1 << kGroundLayer, 1 << kAnimalLayer, GameData::Current().population,
            player->GetComponentInChildren<Camera>())) {
        population->m_PlayerObject = player->transform();
        // Escape is the pause menu's; the spawn-by-ID panel has Tab.
        population->QuorlSpawnIDKey = KeyCode::Tab;
    }
    PauseMenu::Create();
    // A map in the top right ("m"), so the portal back can be found from afar.
    MinimapCamera::CreateWithPicture(kLevel2Minimap, walkerAt, 120.0f, 60.0f);
}

} // namespace

void RegisterLevel2Scene(Engine& engine) {
    RegisterMissionSounds();
    SceneDefinition d;
    d.name = kLevel2Scene;
    d.buildIndex = -1;
    d.prepare = [](LoadProgress& progress) -> std::any {
        return std::make_shared<WorldPreparation>(GeneratedWorld::Prepare(
            kLevel2Seed, Level2World(), [&](float f) { progress.Report(0.95f * f); }));
    };
    d.build = [](Scene&, std::any& prepared) { Build(prepared); };
    engine.RegisterScene(std::move(d));
}

} // namespace content
