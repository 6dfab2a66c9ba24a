// The hunted animals of the missions, one template per species of the hunt data: a tagged "Enemy"
// body with a status, a wandering AI on the navmesh, the prey's wits, and a death body that
// reports the kill.
#include "combat/AiAnimalControler.h"
#include "combat/FallenBody.h"
#include "combat/HitFlash.h"
#include "combat/StatusC.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/effects/RunDust.h"
#include "content/gameplay/GameplayContent.h"
#include "content/gameplay/PreySpeciesValues.h"
#include "content/models/AnimalRig.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "world/PreyAI.h"
#include "world/SimpleAI.h"

#include <memory>

using namespace engine;

namespace content {

namespace {

// The body's size by species: the models' proportions, not a designer's value.
float BodyRadius(const std::string& species) {
    // Names must match the hunt data's spelling exactly, capitals included; a species that is not
    // listed gets the 0.55 at the end.
    static const std::pair<const char*, float> kRadius[] = {
        {"Hare", 0.35f}, {"Fox", 0.4f},   {"Deer", 0.55f},    {"Gazelle", 0.5f},
        {"Goat", 0.5f},  {"Boar", 0.6f},  {"Warthog", 0.55f}, {"Zebra", 0.65f},
        {"Elk", 0.75f},  {"Moose", 0.9f}, {"Buffalo", 0.95f},
    };
    for (auto& [name, radius] : kRadius)
        if (species == name) return radius;
    return 0.55f;
}

// One controller serves every prey animal. It is built on the first call and kept, so the clips
// are looked up only then, and a change made to it reaches all the animals that use it.
std::shared_ptr<AnimatorController> PreyAnimator() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Prey";
        c->AddParameter("Move", AnimatorParameterType::Bool);
        c->AddParameter("Idle", AnimatorParameterType::Bool, 1.0f);
        c->AddParameter("Flee", AnimatorParameterType::Bool);
        c->AddParameter("Attack", AnimatorParameterType::Trigger);
        int idle = c->AddState("Idle", AnimationClip::Find("idle"));
        int walk = c->AddState("Walk", AnimationClip::Find("walk"));
        int run = c->AddState("Run", AnimationClip::Find("run"));
        int strike = c->AddState("Attack", AnimationClip::Find("attack"));
        using M = AnimatorConditionMode;
        // An animal can strike from whatever state it is in; no other transition leads into
        // Attack.
        c->AddTransition(AnimatorTransition::kAnyState, strike, {{M::If, "Attack"}}).duration = 0.1f;
        // Without a condition, the strike goes back to Run at 95% of its clip. If Flee is off by
        // then, Run's own exit leads on to Idle.
        auto& back = c->AddTransition(strike, run);
        back.hasExitTime = true;
        back.exitTime = 0.95f;
        c->AddTransition(idle, run, {{M::If, "Flee"}}).duration = 0.1f;
        c->AddTransition(walk, run, {{M::If, "Flee"}}).duration = 0.1f;
        // Run's only way out besides a strike: an animal that stops fleeing passes through Idle
        // before it can walk.
        c->AddTransition(run, idle, {{M::IfNot, "Flee"}}).duration = 0.3f;
        c->AddTransition(idle, walk, {{M::If, "Move"}}).duration = 0.2f;
        c->AddTransition(walk, idle, {{M::If, "Idle"}}).duration = 0.3f;
        return c;
    }();
    return controller;
}

// The carcass is the same species model, held at the end of its death clip by posing it at the
// clip's full length.
GameObject* BuildBody(const PreySpecies& prey) {
    GameObject* root = GameObject::Create(prey.name + " Body");
    root->SetLayer(kAnimalLayer);
    if (GameObject* model = BuildSpeciesModel(prey.name, root->transform())) {
        if (auto* rig = model->GetComponent<AnimalRig>())
            rig->SetPose("death", AnimalRig::ClipLength("death"));
    }
    root->AddComponent<AiAnimalControler>();
    root->AddComponent<FallenBody>();
    return root;
}

// Builds the living animal; `body` is the template its status keeps as the death body.
GameObject* BuildAnimal(const PreySpecies& prey, GameObject* body) {
    GameObject* root = GameObject::Create(prey.name);
    root->SetTag("Enemy");
    root->SetLayer(kAnimalLayer);
    if (GameObject* model = BuildSpeciesModel(prey.name, root->transform())) model->SetLayer(kAnimalLayer);
    const float radius = BodyRadius(prey.name);
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->radius = radius;
    // The height is twice the centre's height, so the capsule stands on the ground: a Hare of
    // radius 0.35 is 1.3 tall with its centre at 0.65.
    collider->height = radius * 2.0f + 0.6f;
    collider->center = Vector3(0, radius + 0.3f, 0);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = prey.walkSpeed;
    // The same for every species, unlike the collider's radius.
    agent->radius = 0.5f;
    root->AddComponent<Animator>()->SetController(PreyAnimator());
    auto* status = root->AddComponent<StatusC>();
    // SpeciesOf finds the species again by this name, so it must stay equal to the hunt data's
    // name.
    status->characterName = prey.name;
    status->maxHealth = status->totalMaxHealth = status->health = prey.health;
    status->deathBody = body;
    root->AddComponent<Quorl::Example::SimpleAI>()->wanderRange = 30;
    root->AddComponent<HitFlash>();
    auto* prey_ = root->AddComponent<PreyAI>();
    prey_->missionAnimal = true;
    ApplyPreySpecies(*prey_, prey);
    RunDust::Attach(root, radius);
    return root;
}

} // namespace

void RegisterMissionAnimalTemplates(Engine& engine) {
    // Both lambdas capture the species by value: they outlive this loop, and later edits of the
    // hunt data do not reach the templates.
    for (const PreySpecies& prey : GameData::Current().hunt.prey) {
        const std::string bodyName = prey.name + " Body";
        engine.RegisterTemplate(bodyName, [prey] { return BuildBody(prey); });
        // The body is loaded by name when this factory runs, so its template is registered first.
        engine.RegisterTemplate(prey.name,
                                [prey, bodyName] { return BuildAnimal(prey, Resources::Load(bodyName)); });
    }
}

} // namespace content
