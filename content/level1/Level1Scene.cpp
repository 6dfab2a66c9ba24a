// The free-roam world "Level1": a generated wild reach with a flattened clearing in its middle. The
// player arrives at a spawn point (from the valley, from Level2, or the default one), talks to the
// old stag, fights the monsters that the respawners bring to the west field (some poison, some
// stun), crosses a thorn field and a hot spring, picks up experience orbs, and once three monsters
// are down the gate to the north opens onto the portal to Level2. The home portal leads back to the
// menu. The terrain is generated and the navmesh baked while the scene loads.
#include "combat/DamageAreaC.h"
#include "combat/GainEXPC.h"
#include "combat/GlobalConditionC.h"
#include "combat/RespawnMonsterC.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/arena/ArenaContent.h"
#include "content/arena/EffectMotion.h"
#include "content/audio/InterfaceSounds.h"
#include "content/effects/ParticleEffects.h"
#include "content/gameplay/GameplayContent.h"
#include "content/level1/BlessingStep.h"
#include "content/level1/ExpPickup.h"
#include "content/level1/LearnSkillStep.h"
#include "content/level1/Level1Content.h"
#include "content/level1/PersonalSpace.h"
#include "content/widgets/SkillIcons.h"
#include "content/widgets/UiBuilder.h"
#include "content/world/FallRespawn.h"
#include "content/world/GeneratedWorld.h"
#include "content/world/MinimapCamera.h"
#include "content/world/MinimapIcon.h"
#include "content/world/PauseMenu.h"
#include "content/world/PopulationSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Tags.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "packages/rpg/DialogueStep.h"
#include "packages/rpg/EventActivator.h"
#include "packages/rpg/MoveStep.h"
#include "state/CharactersData.h"
#include "state/GlobalValue.h"
#include "state/Palette.h"
#include "ui/AnimateText.h"
#include "ui/ShowTip.h"
#include "ui/SkillBarC.h"
#include "ui/TextDialogue.h"
#include "world/AutoAddForce.h"
#include "world/AutoSetRotation.h"
#include "world/DestroyObjectC.h"
#include "world/FairyMeteorAddForceDemo.h"
#include "world/LockMouseC.h"
#include "world/MinimapOnOffC.h"
#include "world/MoveImage.h"
#include "world/MovingLookingEvent.h"
#include "world/RotateObjectC.h"
#include "world/SpawnPlayerC.h"
#include "world/TeleporterC.h"
#include "world/Test.h"
#include "world/UpDownObjectC.h"

#include <cmath>
#include <memory>

using namespace engine;

namespace content {

namespace {

// Every place below is an offset from the clearing found on this seed's land, so a new seed moves
// the whole layout with it.
constexpr uint32_t kLevel1Seed = 90417;
// The ground is fully flat within this distance. The portal to Level2, at (14, 34), lies about 37
// from the centre and so still stands on it; keep new places inside too.
constexpr float kClearingRadius = 46.0f;
inline const std::string kLevel1Minimap = "Level1Minimap";
inline const std::string kMeteorTemplate = "Fairy Meteor";

// The land's size and density. ShapeClearing takes its cell size from the x side alone, so x and z
// must stay equal.
TerrainGeneratorSettings Settings() {
    TerrainGeneratorSettings s;
    s.size = {360.0f, 60.0f, 360.0f};
    // 193 samples span 192 cells, each 360 / 192 = 1.875 wide.
    s.heightmapResolution = 193;
    s.alphamapResolution = 192;
    // The clearing is kept at least 3 above this, so its floor is never lower than 9.
    s.waterLevel = 6.0f;
    s.treesPerKm2 = 1100;
    s.rocksPerKm2 = 380;
    return s;
}

// The clearing: the flattest dry ground near the middle.
glm::vec2 ClearingCentre(const GeneratedTerrain& t) {
    // Tries a grid of 21 by 21 points, 6 apart, up to 60 from the middle along each axis.
    const glm::vec2 mid(t.settings.size.x * 0.5f, t.settings.size.z * 0.5f);
    // Stays the answer when every point tried is too low; ShapeClearing then lifts the ground
    // there above the water.
    glm::vec2 best = mid;
    float bestScore = 1e9f;
    for (float dz = -60.0f; dz <= 60.0f; dz += 6.0f)
        for (float dx = -60.0f; dx <= 60.0f; dx += 6.0f) {
            const glm::vec2 p = mid + glm::vec2(dx, dz);
            const float h = t.HeightAt(p.x, p.y);
            if (h < t.settings.waterLevel + 3.0f) continue;
            // Distance counts a little against a point: 20 away from the middle costs as much as 1
            // more of slope. This keeps the clearing, and the places around it, well inside the
            // land.
            const float score = t.SlopeAt(p.x, p.y) + 0.05f * glm::length(glm::vec2(dx, dz));
            // On a tie the point found first stays.
            if (score < bestScore) {
                bestScore = score;
                best = p;
            }
        }
    return best;
}

// Flattens the clearing to its centre's height, easing into the land around it, and clears it of
// trees and rocks so the paths between its places stay open.
void ShapeClearing(GeneratedTerrain& t, glm::vec2 centre) {
    const int res = t.settings.heightmapResolution;
    // The spacing of the height samples, used for both axes.
    const float cell = t.settings.size.x / float(res - 1);
    // Heights are stored as fractions of the land's full height. With 60 as the full height, a
    // centre at 12 gives 0.2, and one at 5 is first raised to 9 and gives 0.15.
    const float target =
        std::max(t.HeightAt(centre.x, centre.y), t.settings.waterLevel + 3.0f) / t.settings.size.y;
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            const float d = glm::length(glm::vec2(float(x) * cell, float(z) * cell) - centre);
            const float inner = kClearingRadius, outer = kClearingRadius + 22.0f;
            // From 68 outwards the land keeps its own shape.
            if (d >= outer) continue;
            // The weight falls from 1 at the clearing's edge to 0 at the outer one: at distance 57
            // it is 1 - 11 / 22 = 0.5.
            float w = d <= inner ? 1.0f : 1.0f - (d - inner) / (outer - inner);
            // Smoothstep: the weight levels off at both ends, so no crease shows where the slope
            // begins or ends. A weight of 0.25 becomes about 0.16, while 0.5 stays 0.5.
            w = w * w * (3.0f - 2.0f * w);
            float& h = t.heights[size_t(z * res + x)];
            h = h + (target - h) * w;
        }
    // Measured on the ground plane, and 6 past the flat part, so props are gone up to 52 from the
    // centre.
    std::erase_if(t.props, [&](const ScatteredProp& p) {
        return glm::length(glm::vec2(p.position.x, p.position.z) - centre) < kClearingRadius + 6.0f;
    });
}

// What Prepare hands to Build. The clearing's centre travels with the world because the places
// must be laid out around the same point that was flattened.
struct Level1Preparation {
    WorldPreparation world;
    glm::vec2 clearing{0.0f};
};

// The slow part of loading, which creates no GameObject itself. The order matters: the clearing is
// chosen on the raw land, then flattened, and the navmesh is baked last so that it fits the final
// ground. An empty `progress` is allowed.
Level1Preparation Prepare(const std::function<void(float)>& progress) {
    Level1Preparation out;
    out.world.terrain = TerrainGenerator::Generate(Settings(), kLevel1Seed, [&](float f) {
        // The terrain fills the first fifth of the progress: half done reports 0.1.
        if (progress) progress(0.2f * f);
    });
    out.clearing = ClearingCentre(out.world.terrain);
    ShapeClearing(out.world.terrain, out.clearing);
    // Must follow ShapeClearing: baked earlier, the navmesh would still have the old slopes and
    // the props that were removed.
    out.world.navmesh = NavMeshBuilder::Build(GeneratedWorld::NavInput(out.world.terrain, glm::vec3(0.0f)),
                                              GeneratedWorld::NavSettings(), [&](float f) {
                                                  // The navmesh takes the other four fifths: half done
                                                  // reports 0.6.
                                                  if (progress) progress(0.2f + 0.8f * f);
                                              });
    return out;
}

// Turns offsets from the clearing's centre into world points on the ground. It holds only a
// reference to the terrain, so it must not outlive it.
class Places {
public:
    Places(const GeneratedTerrain& t, glm::vec2 c) : t_(t), c_(c) {}
    // A point on the ground at (dx, dz) from the clearing's centre, `up` above it.
    Vector3 At(float dx, float dz, float up = 0.0f) const {
        // The centre is a ground-plane vector, so its y is the world's z.
        const float x = c_.x + dx, z = c_.y + dz;
        return {x, t_.HeightAt(x, z) + up, z};
    }

private:
    const GeneratedTerrain& t_;
    glm::vec2 c_;
};

// `at` is a world position even when there is a parent, which is why callers add their own base to
// it. The shape is only a picture; what should be solid gets its collider from the caller.
GameObject* Shape(const std::string& name, Transform* parent, Mesh mesh, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    go->AddComponent<MeshRenderer>()->SetMesh(std::move(mesh));
    return go;
}

// A bare marker with a place, a heading and a tag. Unless a caller passes another tag, it counts
// as a spawn point.
GameObject* Point(const std::string& name, Vector3 at, float yawDegrees,
                  const std::string& tag = "SpawnPoint") {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});
    return go;
}

// `at` is the ground point in the middle of the area; `size.y` is how high above it the trigger
// reaches.
void AddDamageArea(const std::string& name, Vector3 at, Vector3 size, int damage, glm::vec4 color,
                   bool spikes) {
    GameObject* area = GameObject::Create(name);
    area->transform()->SetPosition(at);
    auto* box = area->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    // Raised by half its height so the box starts at the ground.
    box->center = {0.0f, size.y * 0.5f, 0.0f};
    area->AddComponent<Rigidbody>()->isKinematic = true;
    area->AddComponent<DamageAreaC>()->damage = damage;
    // The slab is 0.08 thick and lifted by 0.04, so it lies on the ground, not half in it.
    Shape("Ground", area->transform(), ProceduralMesh::Box({size.x, 0.08f, size.z}, color),
          at + Vector3(0, 0.04f, 0));
    if (!spikes) return;
    for (int i = 0; i < 16; ++i) {
        // Spreads the 16 thorns in 4 rows of 4, each in the middle of its cell: for a side of 6
        // they stand at -2.25, -0.75, 0.75 and 2.25.
        const float x = (float(i % 4) - 1.5f) * size.x / 4.0f, z = (float(i / 4) - 1.5f) * size.z / 4.0f;
        Shape("Thorn", area->transform(), ProceduralMesh::Cone(0.18f, 0.7f, 6, {0.35f, 0.28f, 0.12f, 1.0f}),
              at + Vector3(x, 0.0f, z));
    }
}

// A rock with a ramp up its south side: the view is good from the top, the drop off its other sides
// hurts.
void AddLookout(const Places& at) {
    // The ground point under the rock's centre; rock and ramp are both measured from it.
    const Vector3 base = at.At(26.0f, -10.0f);
    constexpr float kHeight = 4.5f;
    GameObject* rock =
        Shape("Lookout Rock", nullptr, ProceduralMesh::Box({6.0f, kHeight, 6.0f}, {0.5f, 0.48f, 0.44f, 1.0f}),
              base + Vector3(0.0f, kHeight * 0.5f, 0.0f));
    rock->AddComponent<BoxCollider>()->size = {6.0f, kHeight, 6.0f};
    // The ramp rises towards the rock's south face, 3 wide.
    const float run = 8.0f, length = std::sqrt(run * run + kHeight * kHeight);
    // The slope in degrees: a rise of 4.5 over 8 is about 29.4, and the ramp's board is about 9.18
    // long.
    const float angle = std::atan2(kHeight, run) * 57.29578f;
    // Centred halfway along the run: from the rock's south face at -3 the ramp reaches out to -11.
    // The 0.2 is half its thickness, which keeps its upper side near the line from the ground to
    // the rock's top.
    GameObject* ramp =
        Shape("Lookout Ramp", nullptr, ProceduralMesh::Box({3.0f, 0.4f, length}, {0.45f, 0.4f, 0.34f, 1.0f}),
              base + Vector3(0.0f, kHeight * 0.5f - 0.2f, -3.0f - run * 0.5f));
    // The negative pitch lifts the north end, the one at the rock.
    ramp->transform()->SetEulerAngles({-angle, 0.0f, 0.0f});
    // Same size as the mesh; the tilt comes from the transform, so the two stay aligned.
    ramp->AddComponent<BoxCollider>()->size = {3.0f, 0.4f, length};
}

// `at` is the orb's own centre, so callers pass a point above the ground: at 1.2 up, the trigger
// of radius 0.9 ends 0.3 above it.
void AddExpOrb(const std::string& name, Vector3 at, int exp) {
    GameObject* orb = GameObject::Create(name);
    orb->transform()->SetPosition(at);
    auto* sphere = orb->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    // Wider than the visible ball of 0.35, so passing close is enough to take the orb.
    sphere->radius = 0.9f;
    orb->AddComponent<Rigidbody>()->isKinematic = true;
    auto* glow = orb->AddComponent<MeshRenderer>();
    glow->SetMesh(ProceduralMesh::Sphere(0.35f, 12, 8, {0.55f, 1.0f, 0.6f, 0.9f}));
    glow->castShadows = false;
    auto* bob = orb->AddComponent<UpDownObjectC>();
    bob->moveY = 0.4f;
    orb->AddComponent<RotateObjectC>()->rotateY = 90.0f;
    GameObject* reward = GameObject::Create("Reward", orb->transform());
    reward->AddComponent<GainEXPC>()->expGain = exp;
    // Kept asleep so the experience is not granted when the world loads; ExpPickup wakes it.
    reward->SetActive(false);
    orb->AddComponent<ExpPickup>()->reward = reward;
}

// The dialogue window: a panel along the bottom with the speaker's name and the typed page.
struct DialogueWindow {
    GameObject* canvas;
    // The page's text object; it carries the AnimateText whose `source` the caller must set.
    GameObject* text;
    GameObject* speaker;
};

// Each talker gets a window of its own. The caller hands the three objects to its DialogueStep and
// makes that step the AnimateText's source.
DialogueWindow BuildDialogueWindow() {
    GameObject* canvas = widgets::MakeCanvas("DialogueCanvas", 12);
    // Left of the controls tip, above the skill bar.
    GameObject* box = widgets::Box("DialoguePanel", canvas->transform(), Palette::kDialoguePanel,
                                   widgets::Anchor::Pinned(0.5f, 0), {-150, 130}, {680, 190});
    Text* speaker =
        widgets::Caption("Speaker", box->transform(), "", 26, Palette::kSpeaker,
                         widgets::Anchor::Pinned(0, 1), {30, -14}, {500, 36}, TextAnchor::MiddleLeft);
    Text* page =
        widgets::Caption("DialogueText", box->transform(), "", 24, Palette::kWindowText,
                         widgets::Anchor::At(0.5f, 0.5f), {0, -12}, {620, 110}, TextAnchor::UpperLeft);
    page->gameObject()->AddComponent<AnimateText>();
    Text* hint = widgets::Caption("Hint", box->transform(), "[e] continue", 16, Palette::kHint,
                                  widgets::Anchor::Pinned(1, 0), {-20, 10}, {200, 24});
    hint->alignment = TextAnchor::MiddleRight;
    // Hidden until a dialogue needs it.
    canvas->SetActive(false);
    return {canvas, page->gameObject(), speaker->gameObject()};
}

void AddNpc(const Places& at, Transform* player) {
    (void)player;
    GameObject* npc = GameObject::Create("Old Stag");
    npc->SetTag("TriggerEvent");
    // The default spawn looks at this spot: its yaw of 35.5 degrees is atan2(5, 7). If the stag
    // moves, change that angle too.
    npc->transform()->SetPosition(at.At(5.0f, 7.0f));
    npc->transform()->SetEulerAngles({0.0f, 200.0f, 0.0f});
    BuildSpeciesModel("Elk", npc->transform());
    auto* body = npc->AddComponent<CapsuleCollider>();
    body->radius = 0.6f;
    body->height = 1.9f;
    // Half the capsule's height, so its foot is on the ground.
    body->center = {0.0f, 0.95f, 0.0f};
    auto* walk = npc->AddComponent<MovingLookingEvent>();
    walk->moveSpeed = 2.5f;
    walk->lookSpeed = 4.0f;
    walk->lockYAngle = true;
    walk->reachDistance = 0.2f;
    npc->AddComponent<PersonalSpace>();

    DialogueWindow window = BuildDialogueWindow();
    auto* talk = npc->AddComponent<rpg::DialogueStep>();
    talk->speaker = "Old Stag";
    // The "three" is plain text: it must be changed by hand together with kGateKills.
    talk->pages = {
        "Welcome, hunter. Few come this far into the Wild Reach.",
        "Boars with poisoned tusks, cave bears and stone wolves roam the field to the west.",
        "Bring down three of them and the old gate to the north will open for you.",
        "Beyond it the portal leads to the far valleys. Come, I will show you the way.",
    };
    talk->window = window.canvas;
    talk->textObject = window.text;
    talk->speakerObject = window.speaker;
    window.text->GetComponent<AnimateText>()->source = talk;

    // "Untagged" replaces the default tag, so the stag's goal is not taken for a player spawn
    // point.
    GameObject* spot = Point("StagLookout", at.At(9.0f, 17.0f), 0.0f, "Untagged");
    auto* move = npc->AddComponent<rpg::MoveStep>();
    move->mover = npc;
    move->destination = spot->transform();
    auto* event = npc->AddComponent<rpg::EventActivator>();
    // The order of the list is the order of the event: first the talk, whose last page offers to
    // show the way, then the walk.
    event->steps = {talk, move};
}

// Closes the way to the Level2 portal. Bars and beam are children of the gate and vanish with it,
// while the walls have no parent and stay.
GameObject* AddGate(const Places& at) {
    GameObject* gate = GameObject::Create("North Gate");
    const Vector3 base = at.At(14.0f, 26.0f);
    gate->transform()->SetPosition(base);
    // One box blocks the whole opening; the bars have no colliders of their own.
    auto* box = gate->AddComponent<BoxCollider>();
    box->size = {7.0f, 3.0f, 0.6f};
    box->center = {0.0f, 1.5f, 0.0f};
    for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
        Shape("Bar", gate->transform(),
              ProceduralMesh::Box({0.25f, 3.0f, 0.25f}, {0.35f, 0.25f, 0.15f, 1.0f}),
              base + Vector3(x, 1.5f, 0.0f));
    Shape("Beam", gate->transform(), ProceduralMesh::Box({7.4f, 0.35f, 0.35f}, {0.3f, 0.2f, 0.12f, 1.0f}),
          base + Vector3(0.0f, 2.8f, 0.0f));
    // Walls on both sides, so the portal beyond is reached through the gate only.
    for (float side : {-1.0f, 1.0f}) {
        // Centred 7.5 out and 8 wide, each wall runs from 3.5 to 11.5. It therefore meets the edge
        // of the gate's box, which ends at 3.5, and leaves no gap.
        GameObject* wall =
            Shape("Wall", nullptr, ProceduralMesh::Box({8.0f, 3.2f, 1.0f}, {0.45f, 0.45f, 0.42f, 1.0f}),
                  base + Vector3(side * 7.5f, 1.6f, 0.0f));
        wall->SetTag("Wall");
        wall->AddComponent<BoxCollider>()->size = {8.0f, 3.2f, 1.0f};
    }
    // Opens once enough monsters are down: the condition deletes the gate.
    GameObject* lock = GameObject::Create("GateCondition");
    // The condition sits on an object apart from the gate that it deletes.
    lock->transform()->SetPosition(base);
    auto* condition = lock->AddComponent<GlobalConditionC>();
    condition->eventId = kMonsterKillEvent;
    condition->conditionValue = kGateKills;
    condition->eventAction = GlobalConditionC::EvAction::Delete;
    condition->targetObject = gate;
    // The kills come in while the player is in the world, so a single check at the start would not
    // be enough.
    condition->keepUpdate = true;
    return gate;
}

// Six respawners share three points. They know the points only by tag, so another point needs just
// one more entry in the list.
void AddMonsters(const Places& at) {
    const Vector3 points[] = {at.At(-22.0f, 14.0f), at.At(-28.0f, 4.0f), at.At(-18.0f, 24.0f)};
    int i = 0;
    for (const Vector3& p : points)
        Point("MonsterPoint " + std::to_string(i++), p, 90.0f, kMonsterPointTag);
    // The boar is listed twice, so it gets two respawners.
    const std::string* kinds[] = {&kThornBoarTemplate, &kCaveBearTemplate, &kStoneWolfTemplate,
                                  &kThornBoarTemplate, &kHexLynxTemplate,  &kWebStalkerTemplate};
    // Counted again from 0, now for the respawners.
    i = 0;
    for (const std::string* kind : kinds) {
        GameObject* go = GameObject::Create("Respawner " + std::to_string(i));
        auto* respawner = go->AddComponent<RespawnMonsterC>();
        respawner->enemy = Resources::Load(*kind);
        respawner->pointName = kMonsterPointTag;
        // Staggers the delays from 0.5 for the first to 3.0 for the sixth. The counter goes up
        // here, after the name above has used it.
        respawner->delay = 0.5f + 0.5f * float(i++);
        respawner->randomPoint = 4.0f;
    }
}

// An object that runs a short event when checked with the key: its dialogue window, then `then`.
rpg::EventActivator* AddCheckedEvent(GameObject* object, const std::string& speaker,
                                     const std::vector<std::string>& pages) {
    // The same tag as the stag carries, who also has an event to run.
    object->SetTag("TriggerEvent");
    DialogueWindow window = BuildDialogueWindow();
    auto* say = object->AddComponent<rpg::DialogueStep>();
    say->speaker = speaker;
    say->pages = pages;
    say->window = window.canvas;
    say->textObject = window.text;
    say->speakerObject = window.speaker;
    window.text->GetComponent<AnimateText>()->source = say;
    auto* event = object->AddComponent<rpg::EventActivator>();
    // The dialogue is the first step. The event is returned so that a caller can append what
    // should follow it, as the shrines do.
    event->steps = {say};
    return event;
}

// The signpost by the start: its boards tell the way to every place of the reach.
void AddSignpost(const Places& at) {
    // The parts are built unturned around the base; the angle is left to AutoSetRotation on the
    // root.
    GameObject* sign = GameObject::Create("Signpost");
    const Vector3 base = at.At(3.5f, -4.5f);
    sign->transform()->SetPosition(base);
    Shape("Post", sign->transform(), ProceduralMesh::Box({0.2f, 2.2f, 0.2f}, {0.45f, 0.3f, 0.18f, 1.0f}),
          base + Vector3(0, 1.1f, 0));
    Shape("Board", sign->transform(), ProceduralMesh::Box({1.5f, 0.5f, 0.08f}, {0.7f, 0.55f, 0.32f, 1.0f}),
          base + Vector3(0, 1.85f, 0.0f));
    auto* box = sign->AddComponent<BoxCollider>();
    box->size = {1.5f, 2.2f, 0.5f};
    box->center = {0.0f, 1.1f, 0.0f};
    sign->AddComponent<AutoSetRotation>()->rotationSet = {0.0f, 35.0f, 0.0f};
    // One entry per page of the dialogue. The directions are plain text, so moving the gate, a
    // portal or a shrine means rewriting them.
    const TextDialogue boards[] = {
        {"THE WILD REACH", "North: the old gate, and beyond it the far valleys.",
         "West: the monster field. Mind the thorns.", ""},
        {"South: the Arena, where hunters test their skills.", "South-west: the way home.",
         "East: the moon shrine.   West, by the spring: the pack shrine.", ""},
    };
    std::vector<std::string> pages;
    for (const TextDialogue& board : boards)
        pages.push_back(board.Page());
    AddCheckedEvent(sign, "Signpost", pages);
}

// A shrine: a plinth and standing stone with a glowing orb; checking it runs its event.
GameObject* AddShrine(const std::string& name, Vector3 base, glm::vec4 glow) {
    // `base` is the ground point under the shrine. The caller adds the event; this builds only the
    // body.
    GameObject* shrine = GameObject::Create(name);
    shrine->transform()->SetPosition(base);
    Shape("Plinth", shrine->transform(), ProceduralMesh::Box({1.8f, 0.4f, 1.8f}, {0.5f, 0.5f, 0.52f, 1.0f}),
          base + Vector3(0, 0.2f, 0));
    // Stands on the plinth: 1.7 tall around 1.25, it reaches from 0.4 to 2.1.
    Shape("Stone", shrine->transform(), ProceduralMesh::Box({0.7f, 1.7f, 0.7f}, {0.42f, 0.42f, 0.46f, 1.0f}),
          base + Vector3(0, 1.25f, 0));
    // Its centre at 2.5 leaves a small gap above the stone, so the orb seems to float.
    GameObject* orb = Shape("Glow", shrine->transform(), ProceduralMesh::Sphere(0.32f, 12, 8, glow),
                            base + Vector3(0, 2.5f, 0));
    orb->GetComponent<MeshRenderer>()->castShadows = false;
    orb->AddComponent<UpDownObjectC>()->moveY = 0.25f;
    // Motes of its light drift up and away from the orb.
    ParticleSettings motes = effects::SilenceMotes();
    // The preset for silence is only the starting point; rate, lifetime, radius and colour are the
    // shrine's own.
    motes.rate = 6.0f;
    motes.lifetimeMin = 1.5f;
    motes.lifetimeMax = 2.5f;
    motes.shapeRadius = 0.45f;
    // The orb's own colour throughout: only the alpha changes, from 0 up to 0.9 and back to 0, so
    // motes neither pop in nor cut off.
    motes.color = LifeCurve<glm::vec4>::Of(glm::vec4(glm::vec3(glow), 0.0f), glm::vec4(glm::vec3(glow), 0.9f),
                                           glm::vec4(glm::vec3(glow), 0.0f));
    effects::AddEmitter(orb->transform(), "Motes", motes);
    // Solid, not a trigger: it covers plinth and stone up to 2.2 and leaves the orb outside.
    auto* box = shrine->AddComponent<BoxCollider>();
    box->size = {1.8f, 2.2f, 1.8f};
    box->center = {0.0f, 1.1f, 0.0f};
    return shrine;
}

void AddShrines(const Places& at) {
    // The moon shrine: the magic barrier and faith for a while.
    GameObject* moon = AddShrine("Moon Shrine", at.At(18.0f, -24.0f), {0.75f, 0.8f, 1.0f, 1.0f});
    // The event comes back holding only its dialogue step.
    rpg::EventActivator* blessing = AddCheckedEvent(
        moon, "Moon Shrine",
        {"The moon shrine glows. Magic slides off your hide, and your own spells burn brighter."});
    // Appended after the dialogue, so the text is read before the blessing is given.
    blessing->steps.push_back(moon->AddComponent<BlessingStep>());
    // The pack shrine: the companion skill, learned for good.
    GameObject* pack = AddShrine("Pack Shrine", at.At(-20.0f, -12.0f), {0.55f, 0.9f, 1.0f, 1.0f});
    // The "Press 5" in this text is shortcut 4 counted from 1; change both together.
    rpg::EventActivator* teaching =
        AddCheckedEvent(pack, "Pack Shrine",
                        {"A spirit wolf answers the old call. Press 5 to summon it to fight beside you."});
    auto* learn = pack->AddComponent<LearnSkillStep>();
    learn->shortcut = kCompanionShortcut;
    // AdventurerSetup reads this same key when the player is created, which puts the skill back on
    // the bar on later visits.
    learn->prefKey = kCompanionSkillKey;
    teaching->steps.push_back(learn);
}

// The roster animal the player plays, as Level1's adventurer: its template's name, which its copy
// takes once its status runs.
std::string PlayerName() {
    // Stays empty when there are no assets, no roster or no character at the chosen index;
    // AdventurerTemplateOf gets the empty name then.
    std::string characterTemplate;
    if (GameAssets* assets = GameAssets::Of(Engine::current()))
        if (CharactersData* roster = assets->charactersData()) {
            const int index = GlobalValue::CurrentPlayer();
            // The sign is tested before the cast, since a negative index would turn into a huge
            // size_t.
            if (index >= 0 && size_t(index) < roster->characters.size())
                characterTemplate = roster->characters[size_t(index)].characterObject;
        }
    return AdventurerTemplateOf(characterTemplate);
}

// Null when no template is registered under the player's name, so asking for it does not load an
// unknown one.
GameObject* PlayerTemplate() {
    const std::string name = PlayerName();
    return Resources::Has(name) ? Resources::Load(name) : nullptr;
}

// Must run before the scene is built, since Build loads this template for the meteor check.
void RegisterMeteor(Engine& engine) {
    engine.RegisterTemplate(kMeteorTemplate, [] {
        GameObject* root = GameObject::Create(kMeteorTemplate);
        root->AddComponent<MeshRenderer>()->SetMesh(
            ProceduralMesh::Sphere(0.5f, 10, 6, {1.0f, 0.6f, 0.9f, 1.0f}));
        root->AddComponent<SphereCollider>()->radius = 0.5f;
        root->AddComponent<Rigidbody>()->mass = 2.0f;
        auto* push = root->AddComponent<FairyMeteorAddForceDemo>();
        push->direction = {0.3f, -1.0f, 0.2f};
        push->strength = 400;
        return root;
    });
}

// Places everything in the scene, on the land that Prepare made. `prepared` must hold a shared
// pointer to Level1Preparation; with any other type, or nothing in it, the cast throws.
void Build(std::any& prepared) {
    auto prep = std::any_cast<std::shared_ptr<Level1Preparation>>(prepared);
    // A null pointer inside means nothing was prepared: the land is then made here, without
    // progress reports.
    if (!prep) prep = std::make_shared<Level1Preparation>(Prepare({}));
    const GeneratedTerrain& g = prep->world.terrain;
    GeneratedWorld::Build(prep->world);
    // Reads its heights from the terrain inside `prep`, which therefore has to live until the last
    // place is set.
    const Places at(g, prep->clearing);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({52.0f, 20.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.1f;

    const Vector3 start = at.At(0.0f, 0.0f);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Starts 5 above and 9 south of the default spawn.
    cameraObject->transform()->SetPosition(start + Vector3(0, 5, -9));
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* follow = cameraObject->AddComponent<FollowCamera>();
    follow->distance = 7.5f;
    follow->height = 3.4f;
    // All layers except 2, 9 and 10.
    follow->collisionMask = ~(1 << 10 | 1 << 9 | 1 << 2);

    // Where the player arrives: by default here, from the valley just south, from Level2 by the portal.
    // Facing the old stag, who stands a few steps ahead.
    GameObject* spawn = Point(kLevel1DefaultSpawn, start, 35.5f);
    // Only the default point brings the player into being; the points below are mere markers. The
    // template may be null here.
    spawn->AddComponent<SpawnPlayerC>()->player = PlayerTemplate();
    Point(kLevel1FromValley, at.At(0.0f, -6.0f), 0.0f);
    // Between the gate at 26 and the portal's trigger, which begins at 32.5: an arriving player is
    // not sent straight back. The other arrival points keep clear of the triggers in the same way.
    Point(kLevel1FromLevel2, at.At(14.0f, 30.0f), 180.0f);
    // The arena portal's trigger ends at -25.5, which leaves 3.5 between it and this point.
    Point(kLevel1FromArena, at.At(2.0f, -22.0f), 0.0f);
    GameObject::Create("CursorLock")->AddComponent<LockMouseC>();
    PauseMenu::Create();
    auto* respawn = GameObject::Create("Respawn")->AddComponent<FallRespawn>();
    // A fallen player gets up here, whichever point they arrived at.
    respawn->spawnPointName = kLevel1DefaultSpawn;
    respawn->fallSeconds = kFallScreenSeconds;

    AddNpc(at, nullptr);
    AddGate(at);
    AddMonsters(at);
    AddDamageArea("Thorn Field", at.At(10.0f, -14.0f), {6.0f, 1.2f, 6.0f}, 12, {0.3f, 0.35f, 0.12f, 1.0f},
                  true);
    AddDamageArea("Hot Spring", at.At(-10.0f, -16.0f), {5.0f, 1.0f, 5.0f}, 6, {0.35f, 0.7f, 0.9f, 0.85f},
                  false);
    AddLookout(at);
    AddExpOrb("Exp Orb 0", at.At(3.0f, -9.0f, 1.2f), 40);
    AddExpOrb("Exp Orb 1", at.At(-6.0f, 12.0f, 1.2f), 40);
    AddExpOrb("Exp Orb 2", at.At(20.0f, 4.0f, 1.2f), 60);

    // The portals: north beyond the gate to Level2, south-west home to the menu.
    GameObject* toLevel2 = BuildTeleporterGate("Portal to Level2", at.At(14.0f, 34.0f), kLevel2Scene,
                                               kLevel2ArrivalPoint, {0.4f, 0.75f, 1.0f, 0.8f});
    // A child of the portal, floating 4.2 above the ground and so clear of its pillars, which end
    // at 3.4.
    GameObject* crystal =
        Shape("Crystal", toLevel2->transform(), ProceduralMesh::Sphere(0.45f, 8, 4, {0.7f, 0.9f, 1.0f, 1.0f}),
              at.At(14.0f, 34.0f, 4.2f));
    crystal->AddComponent<UpDownObjectC>()->moveY = 0.35f;
    crystal->AddComponent<RotateObjectC>()->rotateY = 60.0f;
    // South-west of the start, as the signpost says.
    BuildTeleporterGate("Portal Home", at.At(-14.0f, -4.0f), kMainMenuScene, "", {1.0f, 0.8f, 0.35f, 0.8f});
    BuildTeleporterGate("Portal to the Arena", at.At(2.0f, -27.0f), kArenaScene, "",
                        {1.0f, 0.42f, 0.3f, 0.8f});

    // The signpost by the start, the shrines, a log that rolls down on the first frame, a meteor check.
    AddSignpost(at);
    AddShrines(at);
    GameObject* log =
        Shape("Rolling Log", nullptr, ProceduralMesh::Capsule(0.4f, 2.2f, 10, {0.4f, 0.27f, 0.15f, 1.0f}),
              at.At(-30.0f, -20.0f, 1.0f));
    // The same radius as the visible log.
    log->AddComponent<CapsuleCollider>()->radius = 0.4f;
    log->AddComponent<Rigidbody>()->mass = 40.0f;
    auto* roll = log->AddComponent<AutoAddForce>();
    roll->force = 2500.0f;
    GameObject* meteors = GameObject::Create("MeteorCheck");
    meteors->AddComponent<Test>()->testObject = Resources::Load(kMeteorTemplate);

    // Wildlife of its own in the hills around the clearing; it finds the player by name once created.
    if (Quorl::QuorlSystem* population = PopulationSetup::Build(
            kLevel1Scene, 1 << kGroundLayer, 1 << kAnimalLayer, GameData::Current().population, camera)) {
        // The player does not exist yet while the scene is built, so the wildlife gets a name to
        // look for and no transform. The name comes from the same function that chose the template
        // for the spawn point, so the two always agree.
        population->PlayerTransformType = Quorl::QuorlSystem::PlayerTransformTypeEnum::Instantiated;
        population->PlayerTransformName = PlayerName();
    }

    // The picture in the top right goes on and off with the camera ("m").
    MinimapCamera::CreateWithPicture(kLevel1Minimap, start, 80.0f, 40.0f);
    GameObject::Create("Tip")->AddComponent<ShowTip>()->tip = kTipTexture;
    auto* bar = GameObject::Create("SkillBar")->AddComponent<SkillBarC>();
    bar->skillNames.assign(std::begin(kFreeRoamSkillNames), std::end(kFreeRoamSkillNames));
    // Registered before the loop below asks for the icons.
    widgets::SkillIcons::Register();
    // Icons are added in the order of the names, so both lists share one index per shortcut.
    for (const std::string& name : bar->skillNames)
        bar->iconNames.push_back(widgets::SkillIcons::ForSkill(name));

    // The place's name slides in at the top when the world opens.
    GameObject* banner = widgets::MakeCanvas("BannerCanvas", 2);
    Text* title = widgets::Caption("Title", banner->transform(), "THE WILD REACH", 34, Palette::kBanner,
                                   widgets::Anchor::At(0.5f, 1), {0, 60}, {600, 50});
    // The title starts 60 above the screen's top edge, out of sight, and slides down to 110 below
    // it.
    auto* slide = title->gameObject()->AddComponent<MoveImage>();
    slide->onMoving = true;
    slide->destinationPosition = {0.0f, -110.0f, 0.0f};
    slide->speed = 60.0f;
    // The whole banner goes after 8 seconds, so it does not stay over the view.
    Destroy(banner, 8.0f);

    GameObject* music = GameObject::Create("Music");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = AudioClip::Find(kMenuMusic);
    source->SetLoop(true);
    source->playOnAwake = true;
    source->SetVolume(0.5f);
}

} // namespace

GameObject* BuildTeleporterGate(const std::string& name, const Vector3& at, const std::string& toScene,
                                const std::string& spawnPoint, glm::vec4 color) {
    // `at` is the ground point in the middle of the portal, and all parts are measured from it.
    GameObject* portal = GameObject::Create(name);
    portal->transform()->SetPosition(at);
    // A cube of 3 standing on the ground: it reaches 1.5 to each side, as far as the middle of the
    // pillars.
    auto* box = portal->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {3.0f, 3.0f, 3.0f};
    box->center = {0.0f, 1.5f, 0.0f};
    portal->AddComponent<Rigidbody>()->isKinematic = true;
    auto* tp = portal->AddComponent<TeleporterC>();
    tp->teleportToMap = toScene;
    tp->spawnPointName = spawnPoint;
    // Lifted by slightly more than half its thickness, so its underside does not flicker against
    // the ground.
    Shape("Ring", portal->transform(), ProceduralMesh::Cylinder(1.6f, 0.15f, 24, color),
          at + Vector3(0, 0.08f, 0));
    for (float x : {-1.5f, 1.5f})
        Shape("Pillar", portal->transform(),
              ProceduralMesh::Box({0.35f, 3.4f, 0.35f}, {0.5f, 0.5f, 0.55f, 1.0f}),
              at + Vector3(x, 1.7f, 0.0f));
    // Multiplying thins only the alpha: a portal colour with 0.8 gives a veil of 0.48.
    Shape("Veil", portal->transform(),
          ProceduralMesh::Box({2.6f, 3.0f, 0.08f}, color * glm::vec4(1, 1, 1, 0.6f)),
          at + Vector3(0, 1.6f, 0));
    // A column of light seen from afar, and a mark on the minimap that points the way.
    GameObject* beacon = Shape("Beacon", portal->transform(),
                               ProceduralMesh::Cylinder(0.45f, 46.0f, 12, glm::vec4(glm::vec3(color), 1.0f)),
                               at + Vector3(0, 26.0f, 0));
    beacon->GetComponent<MeshRenderer>()->castShadows = false;
    // The mesh has full alpha, so this one value sets how faint the column is, whatever alpha the
    // portal's colour has. The column reaches from 3 to 49 above the ground.
    beacon->GetComponent<MeshRenderer>()->color.a = 0.45f;
    portal->AddComponent<MinimapIcon>()->color = glm::vec4(glm::vec3(color), 1.0f);
    // Motes drawn in a turning spiral across the veil: the emitter's ring stands upright in the
    // gate and turns about the gate's axis.
    ParticleSystem* swirl = effects::AddEmitter(portal->transform(), "Swirl",
                                                effects::PortalSwirl(color, 1.25f), {0.0f, 1.6f, 0.0f});
    // Lays the emitter's axis along the gate's depth, which sets its ring upright.
    swirl->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    swirl->gameObject()->AddComponent<EffectMotion>()->spin = 120.0f;
    // The same preset with radius 0 and no radial speed: its particles stay in the middle of the
    // veil and only grow and turn.
    ParticleSettings heart = effects::PortalSwirl(color, 0.0f);
    heart.rate = 3.0f;
    // 3 a second, each living 1.3 seconds, make about 3.9 at once, so 4 is just enough.
    heart.maxParticles = 4;
    heart.radialSpeed = 0.0f;
    heart.lifetimeMin = heart.lifetimeMax = 1.3f;
    heart.size = LifeCurve<float>::Of(1.2f, 2.6f, 2.8f);
    heart.spinMin = 60.0f;
    heart.spinMax = 90.0f;
    heart.sprite = ParticleSprite::Swirl;
    effects::AddEmitter(portal->transform(), "Heart", heart, {0.0f, 1.6f, 0.0f});
    return portal;
}

// Registers first what Build relies on: the monster points' tag, the textures, and the templates
// it loads by name.
void RegisterLevel1Scene(Engine& engine) {
    Tags::Add(kMonsterPointTag);
    RegisterLevel1Textures();
    RegisterLevel1Templates(engine);
    RegisterMeteor(engine);
    SceneDefinition d;
    d.name = kLevel1Scene;
    d.prepare = [](LoadProgress& progress) -> std::any {
        // The pointer's type must be exactly the one Build casts to. Preparing ends at 0.95, which
        // leaves the last twentieth of the bar for building the scene.
        return std::make_shared<Level1Preparation>(Prepare([&](float f) { progress.Report(0.95f * f); }));
    };
    d.build = [](Scene&, std::any& prepared) { Build(prepared); };
    engine.RegisterScene(std::move(d));
}

} // namespace content
