// The gameplay scene (build index 2): a generated valley with the player's placement point, the
// animals' spawn points, the population of wildlife and creatures that attack, the mission controller with
// its HUD and popup templates, the mission-text dialog, the touch controls, the four sound sources and the
// minimap. The terrain generation and the navmesh bake run in the loading step.
#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/PhysicsLayers.h"
#include "content/audio/InterfaceSounds.h"
#include "content/gameplay/GameplayContent.h"
#include "content/level1/Level1Content.h"
#include "content/widgets/UiBuilder.h"
#include "content/world/GeneratedWorld.h"
#include "content/world/MinimapCamera.h"
#include "content/world/PopulationSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Tags.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levels/GamePlay.h"
#include "levels/HuntDirector.h"
#include "packages/animal/AnimalController.h"
#include "packages/animal/TouchControls.h"
#include "state/GlobalValue.h"
#include "state/Palette.h"
#include "ui/DefaultButton.h"
#include "ui/SoundManager.h"

#include <cmath>
#include <memory>

using namespace engine;

namespace content {

namespace {

constexpr uint32_t kGameplaySeed = 7321;

// The name the controller's copy of the current character will have.
std::string PlayerObjectName(const GamePlay* game) {
    const int index = GlobalValue::CurrentPlayer();
    if (!game->playersData || index < 0 || size_t(index) >= game->playersData->characters.size())
        return "Player";
    return game->playersData->characters[size_t(index)].characterObject + "(Clone)";
}

TerrainGeneratorSettings WorldSettings() {
    TerrainGeneratorSettings s;
    s.size = {480.0f, 70.0f, 480.0f};
    s.heightmapResolution = 257;
    s.alphamapResolution = 256;
    s.waterLevel = 8.0f;
    return s;
}

// The nearest dry, gentle ground to `want` on a widening spiral.
glm::vec3 DryGround(const GeneratedTerrain& t, glm::vec2 want) {
    for (float r = 0.0f; r < 200.0f; r += 3.0f) {
        const int steps = r == 0.0f ? 1 : int(r);
        for (int i = 0; i < steps; ++i) {
            const float a = float(i) / float(steps) * 6.2831853f;
            const float x = want.x + std::cos(a) * r, z = want.y + std::sin(a) * r;
            if (x < 20 || z < 20 || x > t.settings.size.x - 20 || z > t.settings.size.z - 20) continue;
            if (t.HeightAt(x, z) > t.settings.waterLevel + 1.5f && t.SlopeAt(x, z) < 18.0f)
                return {x, t.HeightAt(x, z), z};
        }
    }
    return {want.x, t.HeightAt(want.x, want.y), want.y};
}

void AddSoundManager() {
    GameObject* object = GameObject::Create("SoundManager");
    auto* sounds = object->AddComponent<SoundManager>();
    sounds->audiosource = GameObject::Create("Effects", object->transform())->AddComponent<AudioSource>();
    using Kind = SoundManager::Audio;
    const std::pair<Kind, const std::string*> slots[] = {
        {Kind::play, &kSoundPlay}, {Kind::other, &kSoundOther}, {Kind::store, &kSoundStore},
        {Kind(3), &kSoundSpare},   {Kind::Next, &kSoundNext},   {Kind::exit, &kSoundExit}};
    for (auto& [kind, clip] : slots)
        sounds->ButtonSounds.push_back({kind, AudioClip::Find(*clip)});
}

AudioSource* Source(const std::string& name, Transform* parent, const std::string& clip, bool loop = false) {
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    source->clip = AudioClip::Find(clip);
    source->SetLoop(loop);
    return source;
}

// The mission text with its close button, shown by the controller when the run starts.
GameObject* BuildDialog(GamePlay* game) {
    GameObject* canvas = widgets::MakeCanvas("DailogCanvas", 10);
    widgets::Box("Dim", canvas->transform(), Palette::kDialogDim, widgets::Anchor::Fill(), {0, 0}, {0, 0});
    GameObject* box = widgets::Box("Dialog", canvas->transform(), Palette::kWindow,
                                   widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {760, 450});
    widgets::Caption("Title", box->transform(), "YOUR HUNT", 36, Palette::kTitle,
                     widgets::Anchor::At(0.5f, 1), {0, -40}, {600, 50});
    // The mission's description, then its objective and (in the first missions) the controls.
    Text* text = widgets::Caption("DailogText", box->transform(), "", 22, Palette::kWindowText,
                                  widgets::Anchor::At(0.5f, 0.5f), {0, 14}, {700, 280});
    Button* close =
        widgets::Action("btnClose", box->transform(), "Start Hunt", Palette::kAction,
                        widgets::Anchor::Pinned(0.5f, 0), {0, 28}, {220, 60}, 24, FontStyle::Normal);
    close->onClick.Subscribe(game, &GamePlay::CloseDailoge);
    // Return or the gamepad's A starts the hunt too.
    canvas->AddComponent<DefaultButton>()->button = close;
    game->DailogText = text;
    canvas->SetActive(false);
    return canvas;
}

// The stick at the bottom left, the bite and fire buttons at the bottom right.
GameObject* BuildTouchControls() {
    GameObject* canvas = widgets::MakeCanvas("MObileCanvas", 4);
    auto* controls = canvas->AddComponent<animal::TouchControls>();
    GameObject* stick = widgets::Box("Stick", canvas->transform(), Palette::kStick,
                                     widgets::Anchor::Pinned(0, 0), {40, 40}, {200, 200});
    auto* touchStick = stick->AddComponent<animal::TouchStick>();
    GameObject* knob = widgets::Box("Knob", stick->transform(), Palette::kKnob,
                                    widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {80, 80});
    knob->GetComponent<Image>()->raycastTarget = false;
    touchStick->knob = knob->GetComponent<RectTransform>();
    controls->stick = touchStick;
    Button* attack =
        widgets::Action("btnAttack", canvas->transform(), "BITE", Palette::kBite,
                        widgets::Anchor::Pinned(1, 0), {-40, 40}, {130, 130}, 24, FontStyle::Normal);
    controls->attackButton = attack;
    Button* fire =
        widgets::Action("btnFire", canvas->transform(), "FIRE", Palette::kFire, widgets::Anchor::Pinned(1, 0),
                        {-190, 50}, {100, 100}, 24, FontStyle::Normal);
    controls->fireButton = fire;
    // A tap reaches the animal through the touch controls alone, which ask the mission for the
    // attack: one tap, one attack.
    canvas->SetActive(false);
    return canvas;
}

// The way to the portal: a signpost by the start whose board points west and names the place, and
// pale stones along the ground from there to the portal (its beacon and its mark on the minimap show
// it from afar).
void AddWayToTheReach(const GeneratedTerrain& g, glm::vec3 start, glm::vec3 portal) {
    const glm::vec3 west = glm::normalize(glm::vec3(portal.x - start.x, 0.0f, portal.z - start.z));
    const glm::vec3 at = DryGround(g, {start.x + west.x * 5.0f + 2.0f, start.z + west.z * 5.0f + 2.0f});
    GameObject* sign = GameObject::Create("Sign to the Wild Reach");
    sign->transform()->SetPosition(at);
    sign->transform()->SetEulerAngles({0.0f, glm::degrees(std::atan2(west.x, west.z)), 0.0f});
    auto part = [&](const char* name, Mesh mesh, glm::vec3 local) {
        GameObject* go = GameObject::Create(name, sign->transform());
        go->transform()->SetLocalPosition(local);
        go->AddComponent<MeshRenderer>()->SetMesh(std::move(mesh));
        return go;
    };
    part("Post", ProceduralMesh::Box({0.2f, 2.2f, 0.2f}, {0.45f, 0.3f, 0.18f, 1.0f}), {0, 1.1f, 0});
    part("Board", ProceduralMesh::Box({0.08f, 0.45f, 1.4f}, {0.7f, 0.55f, 0.32f, 1.0f}), {0, 1.85f, 0.55f});
    part("Arrow", ProceduralMesh::Cone(0.3f, 0.5f, 4, {0.7f, 0.55f, 0.32f, 1.0f}), {0, 1.85f, 1.25f})
        ->transform()
        ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    sign->AddComponent<BoxCollider>()->size = {0.4f, 2.2f, 0.4f};
    // The name over the board, facing the view as the bars over creatures do.
    GameObject* label = GameObject::Create("Label", sign->transform());
    label->transform()->SetLocalPosition({0, 2.6f, 0.4f});
    label->AddComponent<RectTransform>()->sizeDelta = {300.0f, 40.0f};
    auto* canvas = label->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.012f;
    canvas->maxScreenWidth = 260.0f;
    canvas->minCameraDistance = 1.0f;
    widgets::Caption("Text", label->transform(), "THE WILD REACH", 26, Palette::kBanner,
                     widgets::Anchor::Fill(), {0, 0}, {0, 0});
    // Stones every 10 units from the sign to the portal.
    const float length = glm::length(glm::vec2(portal.x - at.x, portal.z - at.z));
    for (float d = 8.0f; d < length - 4.0f; d += 10.0f) {
        const float x = at.x + west.x * d, z = at.z + west.z * d;
        GameObject* stone = GameObject::Create("Way Stone");
        stone->transform()->SetPosition({x, g.HeightAt(x, z) + 0.05f, z});
        auto* r = stone->AddComponent<MeshRenderer>();
        r->SetMesh(ProceduralMesh::Cylinder(0.45f, 0.12f, 8, {0.85f, 0.82f, 0.72f, 1.0f}));
        r->castShadows = false;
    }
}

void Build(std::any& prepared) {
    auto world = std::any_cast<std::shared_ptr<WorldPreparation>>(prepared);
    if (!world)
        world = std::make_shared<WorldPreparation>(GeneratedWorld::Prepare(kGameplaySeed, WorldSettings()));
    const GeneratedTerrain& g = world->terrain;
    GeneratedWorld::Build(*world);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48.0f, -35.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.05f;

    const glm::vec3 start = DryGround(g, {g.settings.size.x * 0.5f, g.settings.size.z * 0.5f});
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition(start + glm::vec3(0, 5, -9));
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->distance = 8.0f;
    follow->height = 3.6f;
    follow->collisionMask = ~(1 << kPlayerLayer | 1 << kAnimalLayer);

    MinimapCamera::Create(kMinimapTexture, start, 90.0f, 45.0f);

    AddSoundManager();

    GameObject* controller = GameObject::Create("GamePlay");
    auto* game = controller->AddComponent<GamePlay>();
    if (GameAssets* assets = GameAssets::Of(Engine::current())) {
        game->playersData = assets->charactersData();
        game->mapsData = assets->mapsData();
    }
    GameObject* spot = GameObject::Create("PlayerPos");
    spot->transform()->SetPosition(start + glm::vec3(0, 0.3f, 0));
    game->playerPos = spot->transform();
    game->stateID = animal::AnimalController::kDeathState;
    game->upgradeLimits = GameData::Current().hunt.upgrades;
    game->winTopGamePlay = Resources::Load(kHudTemplate);
    game->winLevelUp = Resources::Load(kSuccessPopupTemplate);
    game->winLevelFailed = Resources::Load(kFailurePopupTemplate);
    game->DailogCanvas = BuildDialog(game);
    game->MObileCanvas = BuildTouchControls();
    Transform* audio = GameObject::Create("Sounds")->transform();
    game->BGSound = Source("BGSound", audio, kMenuMusic, true);
    game->BGSound->playOnAwake = true;
    game->AttackSound = Source("AttackSound", audio, kBiteSound);
    game->FireAttackSound = Source("FireAttackSound", audio, kFireSound, true);
    game->BlastAttackSound = Source("BlastAttackSound", audio, kBlastSound);

    // Spawn points on a ring around the start, near enough to find, far enough to stalk.
    Transform* locations = GameObject::Create("Locations")->transform();
    for (int i = 0; i < 6; ++i) {
        const float a = 0.5f + float(i) * 1.047f;
        const float r = 24.0f + float(i % 3) * 6.0f;
        glm::vec3 at = DryGround(g, {start.x + std::cos(a) * r, start.z + std::sin(a) * r});
        GameObject* point = GameObject::Create("Location " + std::to_string(i), locations);
        point->SetTag(kAnimalSpawnTag);
        point->transform()->SetPosition(at);
        game->Location.push_back(point->transform());
    }

    // Creatures drawn to the hunter; in survival runs waves of them, and the hunted come back.
    auto* director = controller->AddComponent<HuntDirector>();
    director->creatureTemplate = Resources::Load(kCreatureTemplate);
    director->animalSpawnTag = kAnimalSpawnTag;
    director->roamTowardPlayer = GameData::Current().hunt.creature.roamTowardPlayer;
    director->survival = GameData::Current().hunt.survival;

    // A portal at the west edge of the valley leads on to the wild reach; the run ends there unpaid.
    const glm::vec3 edge = DryGround(g, {45.0f, start.z});
    BuildTeleporterGate("Portal to Level1", edge, kLevel1Scene, kLevel1FromValley, {0.55f, 1.0f, 0.6f, 0.8f});
    AddWayToTheReach(g, start, edge);

    // The open world around the mission: wildlife, creatures and the odd traveller by biome. The
    // controller places the player on its first frame; the population finds it by name.
    if (Quorl::QuorlSystem* population = PopulationSetup::Build(
            kGameplayScene, 1 << kGroundLayer, 1 << kAnimalLayer, GameData::Current().population, camera)) {
        population->PlayerTransformType = Quorl::QuorlSystem::PlayerTransformTypeEnum::Instantiated;
        population->PlayerTransformName = PlayerObjectName(game);
    }
}

} // namespace

void RegisterGameplayScene(Engine& engine) {
    Tags::Add(kAnimalSpawnTag);
    RegisterMissionSounds();
    RegisterPopupTemplates(engine);
    RegisterHudTemplate(engine);
    RegisterMissionAnimalTemplates(engine);
    RegisterCharacterTemplates(engine);
    RegisterCreatureTemplates(engine);
    SceneDefinition d;
    d.name = kGameplayScene;
    d.buildIndex = kGameplayIndex;
    d.prepare = [](LoadProgress& progress) -> std::any {
        return std::make_shared<WorldPreparation>(GeneratedWorld::Prepare(
            kGameplaySeed, WorldSettings(), [&](float f) { progress.Report(0.95f * f); }));
    };
    d.build = [](Scene&, std::any& prepared) { Build(prepared); };
    engine.RegisterScene(std::move(d));
}

} // namespace content
