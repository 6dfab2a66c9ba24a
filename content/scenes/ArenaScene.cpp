// The combat arena: a walled sand ring where the player's tiger (skills 1 to 4, strike, guard, jump)
// faces a boar whose bite poisons and a brute whose blows stun, with a thorn patch that hurts on
// entry and a wall across the middle that stops projectiles. The HUD shows the health, mana and
// experience bars, the skill bar with cool-downs and the controls. The navmesh is baked while the
// scene loads.
#include "combat/DamageAreaC.h"
#include "combat/HealthBarC.h"
#include "combat/SetAnimationSpeedC.h"
#include "combat/UpperBodyAnimationMixC.h"
#include "content/Content.h"
#include "content/PhysicsLayers.h"
#include "content/arena/ArenaContent.h"
#include "content/arena/ArenaReferee.h"
#include "content/arena/SpectatorCheer.h"
#include "content/gameplay/GameplayContent.h"
#include "content/level1/Level1Content.h"
#include "content/widgets/SkillIcons.h"
#include "content/widgets/UiBuilder.h"
#include "content/world/FallRespawn.h"
#include "content/world/GeneratedWorld.h"
#include "content/world/PauseMenu.h"
#include "content/world/WorldHooks.h"
#include "engine/anim/Animation.h"
#include "engine/camera/FollowCamera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/SkillBar.h"
#include "state/Palette.h"

#include <cmath>
#include <memory>

using namespace engine;

namespace content {

namespace {

// Half the ring's side. The outer walls are centred on this distance and are 1 thick, so their
// inner faces lie at 29.5. The floor, stand, spectators and pillars are derived from it, but the
// thorn patch, the portal, the spawn points and the fighters' starts are plain numbers that must
// be moved by hand if it changes.
constexpr float kHalf = 30.0f;
constexpr int kCreatureLayer = kAnimalLayer;

// Holds full sizes, not half extents. Each entry is used twice, as an obstacle in BakeNavMesh and
// as a visible solid in Build, so an obstacle added to kWalls reaches both the navmesh and the
// scene.
struct Box {
    const char* name;
    glm::vec3 center, size;
};
// The ring's walls and the wall across the middle.
constexpr Box kWalls[] = {
    {"Wall North", {0, 1.5f, kHalf}, {2 * kHalf, 3, 1}},
    {"Wall South", {0, 1.5f, -kHalf}, {2 * kHalf, 3, 1}},
    {"Wall East", {kHalf, 1.5f, 0}, {1, 3, 2 * kHalf}},
    {"Wall West", {-kHalf, 1.5f, 0}, {1, 3, 2 * kHalf}},
    {"Wall Middle", {0, 1.5f, 0}, {7, 3, 1}},
    {"Stand", {0, 0.6f, kHalf - 3.0f}, {26, 1.2f, 3}},
};

// Reads only constants and settings, never scene objects, so it can run in the loading step before
// anything has been built.
std::shared_ptr<NavMeshData> BakeNavMesh() {
    NavMeshBuildInput input;
    // AddBox takes half extents, which is why the walls below pass size * 0.5. Here -0.5 + 0.5
    // puts the top at y = 0, the same slab that Build creates as "Floor"; the two must stay in
    // step.
    input.AddBox({0, -0.5f, 0}, {kHalf, 0.5f, kHalf}, glm::quat(1, 0, 0, 0), true);
    for (const Box& w : kWalls)
        input.AddBox(w.center, w.size * 0.5f, glm::quat(1, 0, 0, 0), false);
    NavMeshBuildSettings settings = GeneratedWorld::NavSettings();
    // settings is a local copy, so the single thread applies to this bake alone.
    settings.threads = 1;
    return NavMeshBuilder::Build(input, settings);
}

// One size feeds both the collider and the mesh, so what is seen and what blocks stay the same.
// The layer is left as created; the returned object lets the caller set it, as Build does for the
// floor.
GameObject* Solid(const std::string& name, glm::vec3 center, glm::vec3 size, glm::vec4 color,
                  const std::string& tag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<MeshRenderer>()->SetMesh(ProceduralMesh::Box(size, color));
    return go;
}

// A flat texture with a darker rim, for the GUI bars.
void BarTexture(const std::string& name, glm::vec4 color) {
    // Textures are shared by name, so loading the scene again reuses the first one. A different
    // colour passed under a name already registered has no effect.
    if (Texture2D::Find(name)) return;
    const int w = 64, h = 16;
    std::vector<uint8_t> pixels(size_t(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool rim = y == 0 || y == h - 1 || x == 0 || x == w - 1;
            // The rim is a flat 0.55. Inside it the brightness falls with y, from about 0.98 at y
            // = 1 to about 0.78 at y = 14.
            const float shade = rim ? 0.55f : 1.0f - 0.25f * float(y) / float(h);
            // Four bytes per pixel, row after row: x = 2, y = 1 gives (64 + 2) * 4 = 264.
            uint8_t* p = &pixels[size_t((y * w + x) * 4)];
            // Components must lie within 0 to 1, or the product no longer fits a byte. Fractions
            // are cut off: a full channel on the rim gives 140.25, stored as 140. Alpha is not
            // shaded, so the rim is as opaque as the middle.
            p[0] = uint8_t(255 * color.r * shade);
            p[1] = uint8_t(255 * color.g * shade);
            p[2] = uint8_t(255 * color.b * shade);
            p[3] = uint8_t(255 * color.a);
        }
    }
    Texture2D::Register(std::make_unique<Texture2D>(name, w, h, std::move(pixels)));
}

void AddHealthBars(GameObject* player) {
    BarTexture("Arena Bar Frame", Palette::kArenaBarFrame);
    BarTexture("Arena Bar HP", Palette::kArenaHp);
    BarTexture("Arena Bar MP", Palette::kArenaMp);
    BarTexture("Arena Bar XP", Palette::kArenaXp);
    // The bars refer to their textures by name, so these strings must match the ones registered
    // above.
    auto* bars = GameObject::Create("HealthBar")->AddComponent<HealthBarC>();
    bars->player = player;
    bars->maxHpBar = "Arena Bar Frame";
    bars->hpBar = "Arena Bar HP";
    bars->mpBar = "Arena Bar MP";
    bars->expBar = "Arena Bar XP";
    bars->textStyle.fontSize = 40;
    bars->textStyle.bold = true;
    bars->textStyle.textColor = Palette::kRowValue;
    bars->hpTextStyle.fontSize = 15;
    bars->hpTextStyle.bold = true;
    bars->hpTextStyle.alignment = TextAnchor::MiddleCenter;
}

// The skill bar at the bottom: four slots with their key, icon colour, cool-down shade and seconds.
void AddSkillBar(rpg::CharacterAttack* attack) {
    widgets::SkillIcons::Register();
    GameObject* canvas = widgets::MakeCanvas("SkillCanvas", 5);
    auto* bar = canvas->AddComponent<rpg::SkillBar>();
    bar->attack = attack;
    // The skills' own names, as the skill database has them.
    const std::string* names[] = {&kFireBolt, &kSummonWolf, &kFireBomb, &kWhirlSlash};
    // Runs parallel to names: entry i of both arrays and the i-th shortcut pushed below describe
    // the same slot, so they have to be reordered together.
    const std::string* const icons[] = {&widgets::SkillIcons::kBolt, &widgets::SkillIcons::kCompanion,
                                        &widgets::SkillIcons::kBomb, &widgets::SkillIcons::kWhirl};
    for (int i = 0; i < 4; ++i) {
        // The offsets come out as -144, -48, 48 and 144, which centres four slots on the canvas. A
        // step of 96 with a width of 88 leaves gaps of 8. Another slot would need new offsets as
        // well as longer arrays.
        GameObject* slot =
            widgets::Box("Slot " + std::to_string(i + 1), canvas->transform(), Palette::kSlot,
                         widgets::Anchor::Pinned(0.5f, 0), {float(i - 2) * 96.0f + 48.0f, 24.0f}, {88, 76});
        // With stretched anchors the size is added to the parent's, so -8 shrinks the icon to 80
        // by 68 inside the 88 by 76 slot.
        GameObject* icon = widgets::Box("Icon", slot->transform(), glm::vec4(1.0f), widgets::Anchor::Fill(),
                                        {0, 0}, {-8, -8});
        icon->GetComponent<Image>()->sprite = *icons[i];
        icon->GetComponent<Image>()->preserveAspect = true;
        // The key on a dark badge and the name on a dark strip: readable on every fill, light or dark.
        GameObject* badge = widgets::Box("KeyBadge", slot->transform(), Palette::kTileLabelBack,
                                         widgets::Anchor::Pinned(0, 1), {4, -4}, {20, 20});
        widgets::Caption("Key", badge->transform(), std::to_string(i + 1), 15, Palette::kWhite,
                         widgets::Anchor::Fill(), {0, 0}, {0, 0});
        GameObject* strip = widgets::Box("NameStrip", slot->transform(), Palette::kTileLabelBack,
                                         {{0, 0}, {1, 0}, {0.5f, 0}}, {0, 7}, {-14, 18});
        widgets::Caption("Name", strip->transform(), *names[i], 12, Palette::kWhite, widgets::Anchor::Fill(),
                         {0, 0}, {0, 0});
        GameObject* shade = widgets::Box("CoolDown", slot->transform(), Palette::kCoolDown,
                                         widgets::Anchor::Fill(), {0, 0}, {0, 0});
        Text* seconds = widgets::Caption("Seconds", shade->transform(), "", 30, Palette::kWhite,
                                         widgets::Anchor::Fill(), {0, 0}, {0, 0});
        // Starts hidden, since no skill is cooling down yet. The seconds are a child of the shade,
        // so both vanish together.
        shade->SetActive(false);
        rpg::SkillShortCutUI ui;
        ui.skillIcon = icon->GetComponent<Image>();
        ui.coolDownBackground = shade;
        ui.coolDownText = seconds;
        bar->shortcuts.push_back(ui);
    }
    widgets::Caption("Controls", canvas->transform(),
                     "WASD move   Shift run   Space jump (twice)   Ctrl strike   Alt guard   1-4 skills", 16,
                     Palette::kHelp, widgets::Anchor::At(0.5f, 1), {0, -18}, {900, 24});
}

// Spectators on the stand along the north wall: they idle a little fast and now and then cheer with
// the head and neck only, over the idle of their legs.
void AddSpectators() {
    // "Deer" appears twice, so two objects share the name "Spectator Deer" and a lookup by name
    // cannot tell them apart.
    const char* species[] = {"Deer", "Fox", "Rabbit", "Boar", "Deer"};
    for (int i = 0; i < 5; ++i) {
        GameObject* fan = GameObject::Create(std::string("Spectator ") + species[i]);
        // Places them at x = -10, -5, 0, 5 and 10, within the stand's 26 width. The height 1.2 is
        // the top of the stand (0.6 + 1.2 / 2) and must follow if the stand changes.
        fan->transform()->SetPosition({float(i - 2) * 5.0f, 1.2f, kHalf - 3.0f});
        fan->transform()->SetLocalScale(glm::vec3(1.6f));
        // Models face +Z, so the half turn makes them look south into the ring.
        fan->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
        // Has to come before the search for "Neck" below, which walks the parts created here.
        BuildSpeciesModel(species[i], fan->transform());
        auto* legacy = fan->AddComponent<Animation>();
        legacy->AddClip(AnimationClip::Find("idle"), "idle");
        // The attack clip is added under the name "cheer"; the upper-body mix below asks for it by
        // that name.
        legacy->AddClip(AnimationClip::Find("attack"), "cheer");
        legacy->clip = AnimationClip::Find("idle");
        auto* speed = fan->AddComponent<SetAnimationSpeedC>();
        speed->model = fan;
        // Only the idle is sped up; the cheer is not listed.
        speed->animations = {"idle"};
        speed->speed = 1.5f;
        auto* mix = fan->AddComponent<UpperBodyAnimationMixC>();
        mix->mainModel = fan;
        // Finds the neck by name and hands its transform to the mix as the root of the cheering
        // part. A model without a part called "Neck" would leave upperBody unset.
        fan->VisitSubtree(true, [&](GameObject& bone) {
            if (bone.name != "Neck") return true;
            mix->upperBody = bone.transform();
            return false;
        });
        mix->animationFile = {"cheer"};
        fan->AddComponent<SpectatorCheer>();
    }
}

void Build(std::any& prepared) {
    std::shared_ptr<NavMeshData> navmesh;
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so the bake below serves as a fallback. The type must match exactly what prepare
    // returned.
    if (auto* baked = std::any_cast<std::shared_ptr<NavMeshData>>(&prepared)) navmesh = *baked;
    if (!navmesh) navmesh = BakeNavMesh();
    // Added before the fighters are instantiated, so the navmesh is already there when they
    // appear.
    NavMesh::AddNavMeshData(navmesh);

    RenderSettings::fogDensity = 0.006f;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({55.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.1f;

    GameObject* floor =
        Solid("Floor", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}, {0.56f, 0.47f, 0.33f, 1}, "Untagged");
    floor->SetLayer(kGroundLayer);
    for (const Box& w : kWalls)
        Solid(w.name, w.center, w.size, {0.55f, 0.52f, 0.5f, 1}, "Wall");
    // Pillars at the corners of the ring, for scale.
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the side in x and i / 2 the side in z: 0 gives (-26, -26), 1 gives (26,
        // -26), 2 gives (-26, 26) and 3 gives (26, 26).
        const float x = (i % 2 ? 1.0f : -1.0f) * (kHalf - 4), z = (i / 2 ? 1.0f : -1.0f) * (kHalf - 4);
        GameObject* pillar = GameObject::Create("Pillar", nullptr);
        pillar->transform()->SetPosition({x, 2.5f, z});
        pillar->AddComponent<MeshRenderer>()->SetMesh(
            ProceduralMesh::Cylinder(0.8f, 5.0f, 12, {0.6f, 0.58f, 0.55f, 1}));
        // The side of 1.6 is the cylinder's diameter, so the square collider's corners reach a
        // little beyond the round mesh.
        pillar->AddComponent<BoxCollider>()->size = {1.6f, 5.0f, 1.6f};
    }

    // The thorn patch: it hurts the player on every entry.
    GameObject* thorns = GameObject::Create("Thorn Patch");
    thorns->transform()->SetPosition({8.0f, 0.5f, -4.0f});
    auto* area = thorns->AddComponent<BoxCollider>();
    // A trigger reports entries without blocking, so fighters can walk into the patch.
    area->isTrigger = true;
    area->size = {4.0f, 1.0f, 4.0f};
    thorns->AddComponent<DamageAreaC>()->damage = 40;
    for (int i = 0; i < 9; ++i) {
        GameObject* spike = GameObject::Create("Thorn", thorns->transform());
        // A 3 by 3 grid: i = 5 gives column 1 and row 0, so (1.3, 0). With a radius of 0.35 the
        // outer thorns reach 1.65, inside the area's half width of 2.
        spike->transform()->SetLocalPosition({float(i % 3 - 1) * 1.3f, -0.1f, float(i / 3 - 1) * 1.3f});
        auto* r = spike->AddComponent<MeshRenderer>();
        r->SetMesh(ProceduralMesh::Cone(0.35f, 0.9f, 8, {0.55f, 0.12f, 0.1f, 1}));
    }
    GameObject* patch = GameObject::Create("Patch", thorns->transform());
    // The parent sits at 0.5, so the plane lies 0.02 above the floor, which keeps the two surfaces
    // from flickering through each other.
    patch->transform()->SetLocalPosition({0, -0.48f, 0});
    patch->AddComponent<MeshRenderer>()->SetMesh(
        ProceduralMesh::Plane({4.0f, 4.0f}, {0.35f, 0.15f, 0.12f, 1}));

    AddSpectators();

    // The tiger starts at the south end, or at its quick save's place.
    Vector3 heroAt(0.0f, 0.05f, -9.0f);
    // Takes heroAt by reference and may replace it, so it must run before the hero is
    // instantiated.
    TakeQuickLoadPlace(heroAt);
    GameObject* hero = Instantiate(Resources::Load(kArenaHero), heroAt, Quaternion(1, 0, 0, 0));
    // Both opponents start beyond the middle wall but off to its sides: the straight line from the
    // hero's usual start to either one passes outside the wall's ends at x = -3.5 and 3.5.
    GameObject* boar =
        Instantiate(Resources::Load(kVenomBoar), Vector3(-7.0f, 0.0f, 5.0f), Quaternion(1, 0, 0, 0));
    GameObject* brute =
        Instantiate(Resources::Load(kStormBrute), Vector3(7.0f, 0.0f, 6.0f), Quaternion(1, 0, 0, 0));

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Matches the follow settings below for the usual start: 11 behind z = -9 is -20, at height 8.
    cameraObject->transform()->SetPosition({0.0f, 8.0f, -20.0f});
    cameraObject->AddComponent<Camera>()->farClipPlane = 300.0f;
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->target = hero->transform();
    follow->distance = 11.0f;
    follow->height = 8.0f;
    follow->targetHeight = 1.0f;
    follow->followTargetRotation = false;
    follow->yaw = 0.0f;
    // Shifts bind tighter than |, so this is every layer except the two named. Characters passing
    // between the camera and the hero therefore do not count as obstacles to the view.
    follow->collisionMask = ~(1 << kPlayerLayer | 1 << kCreatureLayer);

    // The way back to the wild reach, by the south wall.
    BuildTeleporterGate("Portal to Level1", {0.0f, 0.0f, -25.5f}, kLevel1Scene, kLevel1FromArena,
                        {0.55f, 1.0f, 0.6f, 0.8f});
    AddHealthBars(hero);
    AddSkillBar(hero->GetComponent<rpg::CharacterAttack>());
    auto* referee = GameObject::Create("Referee")->AddComponent<ArenaReferee>();
    // The fighters are the instances created above, so the referee has to be set up after them.
    referee->fighters = {hero, boar, brute};
    referee->restartScene = kArenaScene;
    PauseMenu::Create();
    // A fall shows the fall screen while the referee starts the round again.
    auto* fall = GameObject::Create("FallScreen")->AddComponent<FallRespawn>();
    fall->respawn = false;
    // Where fallen monsters come back: the far side of the ring.
    for (float x : {-12.0f, 12.0f}) {
        // Both points share one name, so the tag is what marks them as a group.
        GameObject* point = GameObject::Create("SpawnPoint");
        point->SetTag("SpawnPoint");
        point->transform()->SetPosition({x, 0.0f, 20.0f});
    }
}

} // namespace

void RegisterArenaScene(Engine& engine) {
    RegisterCombatEffects(engine);
    RegisterArenaTemplates(engine);
    SceneDefinition d;
    d.name = kArenaScene;
    // The shared pointer is stored in the std::any under the very type that Build casts to;
    // changing one side alone would make Build bake a second time.
    d.prepare = [](LoadProgress&) -> std::any { return BakeNavMesh(); };
    d.build = [](Scene&, std::any& prepared) { Build(prepared); };
    engine.RegisterScene(std::move(d));
}

} // namespace content
