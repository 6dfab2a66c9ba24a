// The creature that attacks the player: it notices, chases and strikes, and it can be killed. Its
// values are the hunt data's (in a mission the hunt director draws it toward the player).
#include "combat/HitFlash.h"
#include "combat/StatusC.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/gameplay/GameplayContent.h"
#include "content/models/AnimalRig.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "packages/creature/CreatureAI.h"

#include <memory>

using namespace engine;

namespace content {

namespace {

std::shared_ptr<AnimatorController> CreatureAnimator() {
    // The static is built on the first call, and later calls hand out the same controller, so the
    // creatures share one state graph.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Creature";
        c->AddParameter("Move", AnimatorParameterType::Bool);
        c->AddParameter("Attack", AnimatorParameterType::Trigger);
        int idle = c->AddState("Idle", AnimationClip::Find("idle"));
        int run = c->AddState("Run", AnimationClip::Find("run"));
        int strike = c->AddState("Attack", AnimationClip::Find("attack"));
        c->AddTransition(idle, run, {{AnimatorConditionMode::If, "Move"}}).duration = 0.2f;
        c->AddTransition(run, idle, {{AnimatorConditionMode::IfNot, "Move"}}).duration = 0.2f;
        // Leaves from whichever state is playing, so a strike can cut into the run without passing
        // through idle first.
        c->AddTransition(AnimatorTransition::kAnyState, strike, {{AnimatorConditionMode::If, "Attack"}})
            .duration = 0.1f;
        // This transition has no condition: the strike ends by exit time, at 95% of its clip. It
        // goes to idle even while Move is set, and idle's own transition then leads back into the
        // run.
        auto& back = c->AddTransition(strike, idle);
        back.hasExitTime = true;
        back.exitTime = 0.95f;
        return c;
    }();
    return controller;
}

} // namespace

void RegisterCreatureTemplates(Engine& engine) {
    // Both builders keep their own copy of this name, because they run after this function has
    // returned.
    const std::string bodyName = kCreatureTemplate + " Body";
    engine.RegisterTemplate(bodyName, [bodyName] {
        GameObject* root = GameObject::Create(bodyName);
        if (GameObject* model = BuildSpeciesModel("Brute", root->transform())) {
            // Posed at the clip's full length, so the body lies as the death animation ends
            // instead of playing it again.
            if (auto* rig = model->GetComponent<AnimalRig>())
                rig->SetPose("death", AnimalRig::ClipLength("death"));
        }
        return root;
    });
    engine.RegisterTemplate(kCreatureTemplate, [bodyName] {
        GameObject* root = GameObject::Create(kCreatureTemplate);
        root->SetTag("Enemy");
        root->SetLayer(kAnimalLayer);
        if (GameObject* model = BuildSpeciesModel("Brute", root->transform())) model->SetLayer(kAnimalLayer);
        auto* collider = root->AddComponent<CapsuleCollider>();
        // A height of 2 centred at 1 makes the capsule span 0 to 2, so it stands on the root's
        // origin.
        collider->radius = 0.8f;
        collider->height = 2.0f;
        collider->center = Vector3(0, 1.0f, 0);
        auto* agent = root->AddComponent<NavMeshAgent>();
        agent->radius = 0.6f;
        agent->stoppingDistance = 1.5f;
        root->AddComponent<Animator>()->SetController(CreatureAnimator());
        root->AddComponent<HitFlash>();
        auto* status = root->AddComponent<StatusC>();
        status->characterName = kCreatureTemplate;
        // Read when a creature is built, not at registration, so the hunt data current at that
        // moment counts.
        const CreatureSettings& values = GameData::Current().hunt.creature;
        // The current health and both maximums get one value, so the creature starts at full
        // health.
        status->maxHealth = status->totalMaxHealth = status->health = values.health;
        status->def = values.defence;
        // Loads the template registered above by the same name; the two must keep matching.
        status->deathBody = Resources::Load(bodyName);
        // The creature package reports the death to whoever placed the creature.
        status->sendMsgWhenDead = "CreatureDied";
        auto* ai = root->AddComponent<creature::CreatureAI>();
        ai->noticeRadius = values.noticeRadius;
        ai->loseRadius = values.loseRadius;
        ai->strikeDamage = values.strikeDamage;
        ai->attackDelay = values.attackDelay;
        ai->wanderSpeed = values.wanderSpeed;
        ai->chaseSpeed = values.chaseSpeed;
        ai->chaseRange = values.chaseRange;
        ai->returnSpeed = values.returnSpeed;
        return root;
    });
}

} // namespace content
