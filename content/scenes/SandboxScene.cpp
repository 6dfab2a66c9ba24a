// The sandbox: a generated 1000 x 1000 world (hills, valleys, meadows, water, rocks and trees) with
// the player's capsule walking on it behind a follow camera, animals wandering on the navmesh, a
// trigger pad that lights up when entered and a ray scanner that shows what its ray hits. F9 shows
// the navmesh. The terrain generation and the navmesh bake run in the loading step.
#include "content/Content.h"
#include "content/PhysicsLayers.h"
#include "content/models/AnimalCatalog.h"
#include "content/sandbox/SandboxRayScanner.h"
#include "content/sandbox/SandboxTriggerZone.h"
#include "content/sandbox/SandboxWalker.h"
#include "content/sandbox/SandboxWanderer.h"
#include "content/world/GeneratedWorld.h"
#include "engine/anim/Animator.h"
#include "engine/camera/FollowCamera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshOverlay.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/terrain/Terrain.h"

#include <cmath>
#include <memory>

using namespace engine;

namespace content {

namespace {

// Registration hands the engine two callbacks that share one result: prepare generates the world
// from this fixed seed and stores it in a std::any, and build takes it out and assembles the
// scene. The terrain is built first, because the player, the animals, the pad and the scanner post
// all take their height from it. The player and the camera are then linked both ways, since the
// camera follows the player and the walker holds the camera's transform.
constexpr uint32_t kSandboxSeed = 20261;

// Takes over the mesh by move. With a null parent the local position is in effect a world
// position, which the scanner's beam and marker rely on.
GameObject* Visual(const std::string& name, Mesh mesh, Transform* parent, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->AddComponent<MeshRenderer>()->SetMesh(std::move(mesh));
    return go;
}

// Idle and walk of the animal rigs, switched by "Move".
std::shared_ptr<AnimatorController> WanderController() {
    // The lambda runs on the first call only, so all animals share one controller, and the static
    // pointer keeps it alive when the scene is left.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Wander";
        c->AddParameter("Move", AnimatorParameterType::Bool);
        int idle = c->AddState("Idle", AnimationClip::Find("idle"));
        int walk = c->AddState("Walk", AnimationClip::Find("walk"));
        // If and IfNot test the same bool, so at any moment only the transition out of the current
        // state can apply.
        c->AddTransition(idle, walk, {{AnimatorConditionMode::If, "Move"}}).duration = 0.2f;
        c->AddTransition(walk, idle, {{AnimatorConditionMode::IfNot, "Move"}}).duration = 0.3f;
        return c;
    }();
    return controller;
}

void Build(std::any& prepared) {
    // The any must hold exactly this shared_ptr type, as any_cast throws on another type or an
    // empty any. The fallback below covers only a null pointer, and uses the same seed and default
    // settings as prepare.
    auto world = std::any_cast<std::shared_ptr<WorldPreparation>>(prepared);
    if (!world) world = std::make_shared<WorldPreparation>(GeneratedWorld::Prepare(kSandboxSeed, {}));
    const GeneratedTerrain& g = world->terrain;
    GameObject* terrainObject = GeneratedWorld::Build(*world);
    Terrain* terrain = terrainObject->GetComponent<Terrain>();
    const glm::vec3 centre(g.settings.size.x * 0.5f, 0.0f, g.settings.size.z * 0.5f);
    auto ground = [&](float x, float z) {
        return glm::vec3(x, terrain->SampleHeight(glm::vec3(x, 0, z)), z);
    };

    RenderSettings::fogDensity = 0.0035f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.05f;

    // The player: a capsule with a character controller, walked by the movement keys.
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    // Starts half a unit above the sampled height, so the player begins clear of the surface.
    player->transform()->SetPosition(ground(centre.x, centre.z) + glm::vec3(0, 0.5f, 0));
    auto* controller = player->AddComponent<CharacterController>();
    controller->center = glm::vec3(0, 1, 0);
    Visual("Body", ProceduralMesh::Capsule(0.5f, 2.0f, 12, {0.85f, 0.45f, 0.2f, 1.0f}), player->transform(),
           {0, 1, 0});
    // Marks which way the capsule faces: 0.4 deep and centred at z 0.5, it reaches 0.7, past the
    // body's radius of 0.5.
    Visual("Nose", ProceduralMesh::Box({0.25f, 0.25f, 0.4f}, {0.2f, 0.15f, 0.1f, 1.0f}), player->transform(),
           {0, 1.5f, 0.5f});
    auto* walker = player->AddComponent<SandboxWalker>();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->farClipPlane = 1200.0f;
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->target = player->transform();
    follow->distance = 9.0f;
    follow->height = 4.0f;
    // The shifts bind tighter than the |, so the mask is every layer except the player's and the
    // animals'.
    follow->collisionMask = ~(1 << kPlayerLayer | 1 << kAnimalLayer);
    walker->view = cameraObject->transform();

    // Animals strolling around the start on the navmesh.
    const auto& species = AnimalCatalog::All();
    // The empty check also protects the modulo below from dividing by zero.
    for (int i = 0; i < 14 && !species.empty(); ++i) {
        // Each step turns about 137 degrees, so neighbours in the count land far apart. The radius
        // runs from 14 to 34: for i = 3, 21 % 5 = 1 gives 19.
        float a = float(i) * 2.399f, r = 14.0f + float((i * 7) % 5) * 5.0f;
        glm::vec3 at = ground(centre.x + std::cos(a) * r, centre.z + std::sin(a) * r);
        GameObject* animal = GameObject::Create("Animal " + std::to_string(i));
        animal->SetLayer(kAnimalLayer);
        animal->transform()->SetPosition(at);
        GameObject* model =
            AnimalCatalog::Build(species[size_t(i) % species.size()].name, animal->transform());
        // Without a model the animal still gets its agent, animator and wanderer.
        if (model) model->SetLayer(kAnimalLayer);
        auto* agent = animal->AddComponent<NavMeshAgent>();
        // Speeds cycle through 2.0, 2.8 and 3.6.
        agent->speed = 2.0f + float(i % 3) * 0.8f;
        agent->radius = 0.6f;
        agent->stoppingDistance = 0.5f;
        animal->AddComponent<Animator>()->SetController(WanderController());
        animal->AddComponent<SandboxWanderer>()->range = 25.0f;
    }

    // A trigger pad ahead of the start: the pad lights up while something stands in it.
    GameObject* pad = GameObject::Create("Trigger Pad");
    pad->transform()->SetPosition(ground(centre.x + 10.0f, centre.z + 4.0f));
    auto* volume = pad->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = glm::vec3(6, 3, 6);
    // Half the height of 3, so the volume stands on the pad's origin. The pad's near edge is 7
    // units from the start in x, so the player begins outside it.
    volume->center = glm::vec3(0, 1.5f, 0);
    Visual("Pad", ProceduralMesh::Box({6.0f, 0.15f, 6.0f}, {1, 1, 1, 1}), pad->transform(), {0, 0.05f, 0});
    pad->AddComponent<SandboxTriggerZone>();

    // A ray scanner on a post, its beam and its hit marker.
    GameObject* post = GameObject::Create("Ray Scanner");
    post->transform()->SetPosition(ground(centre.x - 8.0f, centre.z + 6.0f));
    Visual("Post", ProceduralMesh::Cylinder(0.2f, 2.2f, 8, {0.3f, 0.3f, 0.35f, 1.0f}), post->transform(),
           {0, 1.1f, 0});
    auto* scanner = post->AddComponent<SandboxRayScanner>();
    // A unit cube makes the transform's scale equal to the beam's size, and having no parent keeps
    // the post's transform out of it.
    GameObject* beam =
        Visual("Scanner Beam", ProceduralMesh::Box({1, 1, 1}, {1.0f, 0.2f, 0.15f, 1.0f}), nullptr);
    beam->GetComponent<MeshRenderer>()->castShadows = false;
    GameObject* marker =
        Visual("Scanner Hit", ProceduralMesh::Sphere(0.35f, 10, 6, {1.0f, 0.9f, 0.2f, 1.0f}), nullptr);
    scanner->beam = beam->transform();
    scanner->marker = marker->transform();

    GameObject::Create("NavMesh Debug")->AddComponent<NavMeshOverlay>();
}

} // namespace

void RegisterSandboxScene(Engine& engine) {
    SceneDefinition d;
    d.name = kSandboxScene;
    d.prepare = [](LoadProgress& progress) -> std::any {
        // Generation fills the first 95 percent of the progress, so f = 0.5 reports 0.475 and the
        // rest is left for the steps after it.
        return std::make_shared<WorldPreparation>(GeneratedWorld::Prepare(
            kSandboxSeed, TerrainGeneratorSettings{}, [&](float f) { progress.Report(0.95f * f); }));
    };
    d.build = [](Scene&, std::any& prepared) { Build(prepared); };
    engine.RegisterScene(std::move(d));
}

} // namespace content
