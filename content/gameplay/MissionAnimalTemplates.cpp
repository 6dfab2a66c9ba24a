// The hunted animals of the missions, one template per name in the maps' animal lists: a tagged
// "Enemy" body with a status, a wandering AI on the navmesh, and a death body that reports the kill.
#include "combat/AiAnimalControler.h"
#include "combat/StatusC.h"
#include "content/PhysicsLayers.h"
#include "content/gameplay/GameplayContent.h"
#include "content/models/AnimalRig.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "world/SimpleAI.h"

#include <memory>

using namespace engine;

namespace content {

namespace {

struct Prey {
    const char* name;
    int health;
    float speed;
    float radius;
};

// Tougher and quicker animals come later in the maps.
constexpr Prey kPrey[] = {
    {"Hare", 40, 2.6f, 0.35f},    {"Fox", 50, 2.4f, 0.4f},       {"Deer", 60, 2.2f, 0.55f},
    {"Gazelle", 60, 2.8f, 0.5f},  {"Goat", 70, 1.8f, 0.5f},      {"Boar", 90, 2.0f, 0.6f},
    {"Warthog", 90, 2.0f, 0.55f}, {"Zebra", 100, 2.4f, 0.65f},   {"Elk", 110, 2.0f, 0.75f},
    {"Moose", 140, 1.8f, 0.9f},   {"Buffalo", 160, 1.6f, 0.95f},
};

std::shared_ptr<AnimatorController> PreyAnimator() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Prey";
        c->AddParameter("Move", AnimatorParameterType::Bool);
        c->AddParameter("Idle", AnimatorParameterType::Bool, 1.0f);
        int idle = c->AddState("Idle", AnimationClip::Find("idle"));
        int walk = c->AddState("Walk", AnimationClip::Find("walk"));
        c->AddTransition(idle, walk, {{AnimatorConditionMode::If, "Move"}}).duration = 0.2f;
        c->AddTransition(walk, idle, {{AnimatorConditionMode::If, "Idle"}}).duration = 0.3f;
        return c;
    }();
    return controller;
}

GameObject* BuildBody(const Prey& prey) {
    GameObject* root = GameObject::Create(std::string(prey.name) + " Body");
    root->SetLayer(kAnimalLayer);
    if (GameObject* model = BuildSpeciesModel(prey.name, root->transform())) {
        if (auto* rig = model->GetComponent<AnimalRig>())
            rig->SetPose("death", AnimalRig::ClipLength("death"));
    }
    root->AddComponent<AiAnimalControler>();
    return root;
}

GameObject* BuildAnimal(const Prey& prey, GameObject* body) {
    GameObject* root = GameObject::Create(prey.name);
    root->SetTag("Enemy");
    root->SetLayer(kAnimalLayer);
    if (GameObject* model = BuildSpeciesModel(prey.name, root->transform())) model->SetLayer(kAnimalLayer);
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->radius = prey.radius;
    collider->height = prey.radius * 2.0f + 0.6f;
    collider->center = Vector3(0, prey.radius + 0.3f, 0);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = prey.speed;
    agent->radius = 0.5f;
    root->AddComponent<Animator>()->SetController(PreyAnimator());
    auto* status = root->AddComponent<StatusC>();
    status->characterName = prey.name;
    status->maxHealth = status->totalMaxHealth = status->health = prey.health;
    status->deathBody = body;
    root->AddComponent<Quorl::Example::SimpleAI>()->wanderRange = 30;
    return root;
}

} // namespace

void RegisterMissionAnimalTemplates(Engine& engine) {
    for (const Prey& prey : kPrey) {
        const std::string bodyName = std::string(prey.name) + " Body";
        engine.RegisterTemplate(bodyName, [prey] { return BuildBody(prey); });
        engine.RegisterTemplate(prey.name,
                                [prey, bodyName] { return BuildAnimal(prey, Resources::Load(bodyName)); });
    }
}

} // namespace content
