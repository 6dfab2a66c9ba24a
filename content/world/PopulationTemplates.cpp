/*
 * Hands the engine a named factory for each object the population system uses, and holds the
 * builders behind them, which put together models or primitive meshes, colliders and behaviours.
 * RegisterPopulationTemplates only stores the factories; GameData::Current() is read when a
 * builder runs, so the data has to be loaded by then and not before. A catalog animal is tied
 * together by one string, such as "Wildlife Deer": it is the template key, the object's name, the
 * key into the prey data and, with " Body" added, the key of its carcass.
 */
#include "content/world/PopulationTemplates.h"

#include "state/Palette.h"

#include "combat/StatusC.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/gameplay/GameplayContent.h"
#include "content/gameplay/PreySpeciesValues.h"
#include "content/models/AnimalRig.h"
#include "content/widgets/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "world/FishSwim.h"
#include "world/HawkFlight.h"
#include "world/HerdMember.h"
#include "world/PreyAI.h"
#include "world/SimpleAI.h"
#include "world/SpawnNode.h"
#include "world/TerrainInfo.h"
#include "world/WildlifeCarcass.h"
#include "world/WildlifeQuarry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

using namespace engine;

namespace content {

namespace {

// One row of the animal table, copied into the two factories made from it. `species` has to be a
// name BuildSpeciesModel knows, since a null model leaves the animal without a visible body, and
// it also forms the template names.
struct Wild {
    const char* species;
    // Goes to the NavMeshAgent as its speed when the animal is built.
    float speed;
    // Radius of the capsule collider, whose height and centre follow from it; the agent's own
    // radius does not use it.
    float radius;
};
// A new row is enough to register an animal and its carcass. It will only stroll until the prey
// data maps "Wildlife <species>" to a hunt species.
constexpr Wild kWildlife[] = {{"Deer", 2.2f, 0.55f}, {"Boar", 2.0f, 0.6f},   {"Rabbit", 2.4f, 0.3f},
                              {"Fox", 2.4f, 0.4f},   {"Elk", 2.0f, 0.75f},   {"Wolf", 2.6f, 0.5f},
                              {"Bear", 1.6f, 0.9f},  {"Gazelle", 2.8f, 0.5f}};

// Strolling, and for the prey behaviour running and striking.
std::shared_ptr<AnimatorController> WildAnimator() {
    // Built on the first call and then shared by each animal that gets it, so a change to this
    // controller reaches them all.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Wildlife";
        c->AddParameter("Move", AnimatorParameterType::Bool);
        // Idle starts out true, matching the first state added. Move and Idle are two separate
        // parameters: Move takes an animal from Idle to Walk and Idle brings it back, so whoever
        // drives them must keep the two opposed.
        c->AddParameter("Idle", AnimatorParameterType::Bool, 1.0f);
        c->AddParameter("Flee", AnimatorParameterType::Bool);
        c->AddParameter("Attack", AnimatorParameterType::Trigger);
        int idle = c->AddState("Idle", AnimationClip::Find("idle"));
        int walk = c->AddState("Walk", AnimationClip::Find("walk"));
        int run = c->AddState("Run", AnimationClip::Find("run"));
        int strike = c->AddState("Attack", AnimationClip::Find("attack"));
        using M = AnimatorConditionMode;
        // A strike can start from whichever state the animal is in, and the trigger is its only
        // condition.
        c->AddTransition(AnimatorTransition::kAnyState, strike, {{M::If, "Attack"}}).duration = 0.1f;
        auto& back = c->AddTransition(strike, run);
        // This transition has no condition, so the exit time alone ends the strike, after 95% of
        // the clip. It always lands in Run; an animal that is not fleeing then drops on to Idle
        // through the run-to-idle transition below.
        back.hasExitTime = true;
        back.exitTime = 0.95f;
        c->AddTransition(idle, run, {{M::If, "Flee"}}).duration = 0.1f;
        c->AddTransition(walk, run, {{M::If, "Flee"}}).duration = 0.1f;
        // Run has no direct way to Walk: when Flee clears, the animal passes through Idle, and
        // Move starts the walk from there.
        c->AddTransition(run, idle, {{M::IfNot, "Flee"}}).duration = 0.3f;
        c->AddTransition(idle, walk, {{M::If, "Move"}}).duration = 0.2f;
        c->AddTransition(walk, idle, {{M::If, "Idle"}}).duration = 0.3f;
        return c;
    }();
    return controller;
}

// The body a hunted animal of the population leaves: its model in the death pose.
GameObject* BuildCarcass(const Wild& w) {
    // Has to be the same string as the key this body is registered under and the one BuildWildlife
    // loads for deathBody; if one of them changes, the others must follow.
    GameObject* root = GameObject::Create(std::string("Wildlife ") + w.species + " Body");
    root->SetLayer(kAnimalLayer);
    // Without a model or a rig the pose is skipped, but the body is still returned with its
    // WildlifeCarcass. The pose is taken at the full length of the death clip, so the body shows
    // the end of the fall and not its start.
    if (GameObject* model = BuildSpeciesModel(w.species, root->transform()))
        if (auto* rig = model->GetComponent<AnimalRig>())
            rig->SetPose("death", AnimalRig::ClipLength("death"));
    root->AddComponent<Quorl::Example::WildlifeCarcass>();
    return root;
}

// A catalog animal that strolls with SimpleAI, keeps with its herd and, with the wits of its hunt
// species, flees or fights the predator; it can be hunted where the scene allows.
GameObject* BuildWildlife(const Wild& w) {
    // Also used further down to find the animal's prey entry and its carcass, so it is more than a
    // label.
    const std::string name = std::string("Wildlife ") + w.species;
    GameObject* root = GameObject::Create(name);
    root->SetTag("AI");
    root->SetLayer(kAnimalLayer);
    if (GameObject* model = BuildSpeciesModel(w.species, root->transform())) model->SetLayer(kAnimalLayer);
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->radius = w.radius;
    // The centre is at half the height, which puts the capsule's bottom at the object's origin.
    // For the deer, with radius 0.55, the height is 1.7 and the centre 0.85, so it spans 0 to 1.7;
    // for the bear, with 0.9, it spans 0 to 2.4.
    collider->height = w.radius * 2.0f + 0.6f;
    collider->center = Vector3(0, w.radius + 0.3f, 0);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = w.speed;
    agent->radius = 0.5f;
    root->AddComponent<Animator>()->SetController(WildAnimator());
    root->AddComponent<Quorl::Example::SimpleAI>()->wanderRange = 30;

    const GameData& data = GameData::Current();
    // The herd values are the same for all species and are copied into the member here, so this
    // code does not carry later data changes to animals already built.
    const PopulationData::Herd& herd = data.population.herd;
    auto* member = root->AddComponent<Quorl::Example::HerdMember>();
    member->cohesion = herd.cohesion;
    member->followDelay = herd.followDelay;
    member->alarmDelay = herd.alarmDelay;

    // Two lookups that can both fail: the template name gives a hunt species' name, and that gives
    // its values. A missing entry and an unknown species both end in null, and the animal is
    // returned without health, PreyAI or quarry.
    auto it = data.population.prey.find(name);
    const PreySpecies* species = it == data.population.prey.end() ? nullptr : data.hunt.Species(it->second);
    if (!species) return root; // it only strolls
    auto* status = root->AddComponent<StatusC>();
    // All three health fields get the species' value, so the animal starts unhurt: with 80 in the
    // data it has 80 of 80.
    status->maxHealth = status->totalMaxHealth = status->health = species->health;
    status->deathBody = Resources::Load(name + " Body");
    // A message is matched by its text, so this must stay equal to the name of the method meant to
    // receive it.
    status->sendMsgWhenDead = "OnWildlifeDown";
    // The same wits as a mission's animal of that species.
    auto* prey = root->AddComponent<PreyAI>();
    ApplyPreySpecies(*prey, *species);
    // Set after ApplyPreySpecies so that the population's own chase range stands, whatever the
    // species' values put there.
    prey->chaseRange = data.population.chaseRange;
    root->AddComponent<Quorl::Example::WildlifeQuarry>()->experience = data.population.huntExperience;
    return root;
}

// Shared base of the hawk and the pike: a tagged root that carries the sphere collider, with the
// mesh on a child named "Model". The mesh is taken by value and moved into the renderer, so
// callers hand theirs over with std::move. Behaviours are added by the caller to the returned
// root.
GameObject* WithMesh(const std::string& name, Mesh mesh, float radius, glm::vec3 center) {
    GameObject* root = GameObject::Create(name);
    root->SetTag("AI");
    root->SetLayer(kAnimalLayer);
    GameObject* model = GameObject::Create("Model", root->transform());
    model->SetLayer(kAnimalLayer);
    model->AddComponent<MeshRenderer>()->SetMesh(std::move(mesh));
    auto* collider = root->AddComponent<SphereCollider>();
    collider->radius = radius;
    collider->center = center;
    return root;
}

// A hawk with spread wings that circles, glides, climbs, swoops and lands as the flight data says.
GameObject* BuildHawk() {
    Mesh m;
    const glm::vec4 brown(0.45f, 0.32f, 0.2f, 1.0f), pale(0.85f, 0.78f, 0.62f, 1.0f);
    // The parts are laid out with the head towards +z: the head sits at z 0.45, the beak at 0.6
    // and the tail at -0.55. The quarter turn about x tips the beak's cone from pointing up to
    // pointing forward.
    m.Append(ProceduralMesh::Sphere(1.0f, 8, 6, brown), glm::scale(glm::mat4(1.0f), {0.22f, 0.2f, 0.5f}));
    m.Append(ProceduralMesh::Sphere(0.14f, 7, 5, pale), glm::translate(glm::mat4(1.0f), {0, 0.08f, 0.45f}));
    m.Append(ProceduralMesh::Cone(0.05f, 0.14f, 5, {0.9f, 0.75f, 0.2f, 1.0f}),
             glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.06f, 0.6f}), glm::radians(90.0f), {1, 0, 0}));
    m.Append(ProceduralMesh::Box({1.8f, 0.04f, 0.36f}, brown),
             glm::translate(glm::mat4(1.0f), {0, 0.05f, 0.05f}));
    m.Append(ProceduralMesh::Box({0.4f, 0.03f, 0.3f}, brown),
             glm::translate(glm::mat4(1.0f), {0, 0.02f, -0.55f}));
    // The collider's radius of 0.9 is half the 1.8 of the wing box, so it reaches out to the wing
    // tips.
    GameObject* hawk = WithMesh("Wildlife Hawk", std::move(m), 0.9f, glm::vec3(0.0f));
    // The flight values are copied one by one, so a field added to the data has no effect until it
    // is also copied here.
    const PopulationData::Flight& f = GameData::Current().population.flight;
    auto* flight = hawk->AddComponent<Quorl::Example::HawkFlight>();
    flight->minHeight = f.minHeight;
    flight->maxHeight = f.maxHeight;
    flight->speed = f.speed;
    flight->circleRadius = f.circleRadius;
    flight->climbRate = f.climbRate;
    flight->sinkRate = f.sinkRate;
    flight->roam = f.roam;
    flight->decideMin = f.decideMin;
    flight->decideMax = f.decideMax;
    flight->swoopChance = f.swoopChance;
    flight->landChance = f.landChance;
    flight->swoopSpeed = f.swoopSpeed;
    flight->perchMin = f.perchMin;
    flight->perchMax = f.perchMax;
    flight->startle = f.startle;
    return hawk;
}

// A pike that swims about in its water as the swimming data says.
GameObject* BuildFish() {
    Mesh m;
    const glm::vec4 green(0.35f, 0.5f, 0.32f, 1.0f);
    // As with the hawk, forward is +z: the body is stretched to 0.7 along z and the tail fin
    // stands behind it at -0.78.
    m.Append(ProceduralMesh::Sphere(1.0f, 8, 6, green), glm::scale(glm::mat4(1.0f), {0.16f, 0.22f, 0.7f}));
    m.Append(ProceduralMesh::Box({0.03f, 0.36f, 0.3f}, {0.55f, 0.6f, 0.3f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 0, -0.78f}));
    GameObject* pike = WithMesh("Wildlife Pike", std::move(m), 0.5f, glm::vec3(0.0f));
    const PopulationData::Swim& w = GameData::Current().population.swim;
    auto* swim = pike->AddComponent<Quorl::Example::FishSwim>();
    swim->speed = w.speed;
    swim->dartSpeed = w.dartSpeed;
    swim->minDepth = w.minDepth;
    swim->bedClearance = w.bedClearance;
    swim->roam = w.roam;
    swim->pauseMin = w.pauseMin;
    swim->pauseMax = w.pauseMax;
    swim->startle = w.startle;
    return pike;
}

// A traveller on foot who strolls about like the animals do.
GameObject* BuildWanderer() {
    Mesh m;
    // The parts stack up from the origin, which is at the feet: a lower body of 1.1 centred at
    // 0.55, a torso centred at 1.35, the head at 1.85 and the hat at 2.1. Moving one means moving
    // those above it.
    m.Append(ProceduralMesh::Cylinder(0.28f, 1.1f, 8, {0.3f, 0.36f, 0.55f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 0.55f, 0}));
    m.Append(ProceduralMesh::Cylinder(0.32f, 0.6f, 8, {0.62f, 0.24f, 0.2f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 1.35f, 0}));
    m.Append(ProceduralMesh::Sphere(0.2f, 8, 6, {0.9f, 0.74f, 0.6f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 1.85f, 0}));
    m.Append(ProceduralMesh::Cone(0.3f, 0.3f, 8, {0.35f, 0.25f, 0.15f, 1.0f}),
             glm::translate(glm::mat4(1.0f), {0, 2.1f, 0}));
    GameObject* root = GameObject::Create("Quorl Wanderer");
    root->SetTag("AI");
    root->SetLayer(kAnimalLayer);
    GameObject* model = GameObject::Create("Model", root->transform());
    model->SetLayer(kAnimalLayer);
    model->AddComponent<MeshRenderer>()->SetMesh(std::move(m));
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->radius = 0.35f;
    collider->height = 2.1f;
    // Half the capsule's height, so it stands on the origin and reaches 2.1.
    collider->center = Vector3(0, 1.05f, 0);
    root->AddComponent<NavMeshAgent>()->speed = 1.4f;
    root->AddComponent<Quorl::Example::SimpleAI>()->wanderRange = 50;
    return root;
}

// Lays out the panel and wires the two texts into the input field; no click handler is attached to
// the button here. Offsets count down from the box's top: the title takes 10 to 40, the field 48
// to 88 and the button 98 to 138 of the box's 150. The width of 388 is the box's 420 less a margin
// of 16 on each side.
GameObject* BuildSpawnPanel() {
    GameObject* root = widgets::MakeCanvasRoot(kQuorlUITemplate, 12);
    GameObject* box = widgets::Box("SpawnByID", root->transform(), Palette::kSpawnPanel,
                                   widgets::Anchor::Pinned(0, 1), {24, -24}, {420, 150});
    widgets::Caption("Title", box->transform(), "Spawn by ID", 22, Palette::kTitle,
                     widgets::Anchor::Pinned(0, 1), {16, -10}, {388, 30});
    GameObject* fieldGo = widgets::Box("QuorlInputField", box->transform(), Palette::kIvory,
                                       widgets::Anchor::Pinned(0, 1), {16, -48}, {388, 40});
    // Both texts are made before the InputField because it is given pointers to them. They fill
    // the same area, one for the hint and one for what is typed.
    Text* placeholder =
        widgets::Caption("Placeholder", fieldGo->transform(), "SpawnID...", 18, Palette::kPlaceholder,
                         widgets::Anchor::Fill(), {0, 0}, {-20, 0}, TextAnchor::MiddleLeft);
    Text* typed = widgets::Caption("QuorlInputText", fieldGo->transform(), "", 18, Palette::kInk,
                                   widgets::Anchor::Fill(), {0, 0}, {-20, 0}, TextAnchor::MiddleLeft);
    auto* field = fieldGo->AddComponent<InputField>();
    field->textComponent = typed;
    field->placeholder = placeholder;
    field->characterLimit = 32;
    widgets::Action("QuorlSpawnButton", box->transform(), "Spawn", Palette::kAction,
                    widgets::Anchor::Pinned(0, 1), {16, -98}, {160, 40}, 24, FontStyle::Normal);
    return root;
}

} // namespace

// Call this before something asks for one of these templates by name. Nothing is built here.
void RegisterPopulationTemplates(Engine& engine) {
    engine.RegisterTemplate(kTerrainInfoTemplate, [] {
        GameObject* root = GameObject::Create(kTerrainInfoTemplate);
        root->AddComponent<Quorl::Utility::TerrainInfo>();
        return root;
    });
    engine.RegisterTemplate(kSpawnNodeTemplate, [] {
        GameObject* root = GameObject::Create(kSpawnNodeTemplate);
        root->AddComponent<Quorl::Utility::SpawnNode>();
        GameObject::Create("Children", root->transform());
        return root;
    });
    engine.RegisterTemplate(kQuorlUITemplate, [] { return BuildSpawnPanel(); });
    engine.RegisterTemplate(kQuorlEventSystemTemplate, [] {
        GameObject* root = GameObject::Create(kQuorlEventSystemTemplate);
        root->AddComponent<EventSystem>();
        return root;
    });
    // `w` is captured by value, so each factory keeps its own row after the loop has moved on.
    // Body and animal are registered as a pair, since the animal's builder loads the body by name.
    for (const Wild& w : kWildlife) {
        engine.RegisterTemplate(std::string("Wildlife ") + w.species + " Body",
                                [w] { return BuildCarcass(w); });
        engine.RegisterTemplate(std::string("Wildlife ") + w.species, [w] { return BuildWildlife(w); });
    }
    engine.RegisterTemplate("Wildlife Hawk", [] { return BuildHawk(); });
    engine.RegisterTemplate("Wildlife Pike", [] { return BuildFish(); });
    engine.RegisterTemplate("Quorl Wanderer", [] { return BuildWanderer(); });
}

} // namespace content
