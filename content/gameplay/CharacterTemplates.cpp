// The playable characters, one template per roster entry: the animal with its controller, the
// attack zone in front of it, both player-health paths and the fire attack's flame, fireball and
// blast.
#include "combat/RingScript.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/effects/ParticleEffects.h"
#include "content/effects/RunDust.h"
#include "content/gameplay/GameplayContent.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "levels/GamePlay.h"
#include "packages/animal/AnimalAttackZone.h"
#include "packages/animal/AnimalController.h"
#include "packages/creature/PlayerHealth.h"
#include "sdk/ads/AdOverlay.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace content {

namespace {

// One roster row. The species selects the model, and the flame colours only the FireAttack sphere;
// the fireball and blast look the same for all characters.
struct Character {
    const char* templateName;
    const char* species;
    glm::vec4 flame;
};

// The order of the rows is also the order in which PlayableCharacters lists them.
constexpr Character kCharacters[] = {
    {"Wolf Character", "Wolf", {1.0f, 0.55f, 0.1f, 0.85f}},
    {"Lynx Character", "Lynx", {1.0f, 0.45f, 0.15f, 0.85f}},
    {"Snow Leopard Character", "Snow Leopard", {0.45f, 0.8f, 1.0f, 0.85f}},
    {"Tiger Character", "Tiger", {1.0f, 0.35f, 0.05f, 0.85f}},
    {"Grizzly Character", "Grizzly", {1.0f, 0.6f, 0.2f, 0.85f}},
    {"Panther Character", "Panther", {0.7f, 0.3f, 1.0f, 0.85f}},
};

// An effect's holder, hidden until the fire attack shows it.
GameObject* Holder(const std::string& name, Transform* parent, glm::vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->SetActive(false);
    return go;
}

// Text or a popup over the world: the mission text, a popup, a full-screen ad, or the run's end.
bool PlayCovered() {
    if (sdk::AdOverlay::Current()) return true;
    if (GamePlay* game = GamePlay::Registered()) {
        if (game->runEnded || game->popup) return true;
        if (game->DailogCanvas && game->DailogCanvas->activeInHierarchy()) return true;
    }
    // Asked every frame: the registry, not a search of every object.
    return !ComponentRegistry::Of(Engine::current()).Active<PopupHandler>().empty();
}

AudioSource* Sound(const std::string& name, Transform* parent, const std::string& clip) {
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    source->clip = AudioClip::Find(clip);
    return source;
}

// Flames lick up from a ring about the animal's body, so the animal stays in sight inside them;
// embers drift up and away, and flames stay on the ground behind it while it runs.
GameObject* FireAttackEffect(Transform* parent, glm::vec4 flame) {
    GameObject* go = Holder("FireAttack", parent, {0.0f, 0.0f, 0.0f});
    effects::AddEmitter(go->transform(), "Flames", effects::Flames(flame, 0.75f), {0.0f, 0.1f, 0.05f});
    effects::AddEmitter(go->transform(), "Glow", effects::FlameGlow(flame, 0.5f), {0.0f, 0.3f, 0.05f});
    effects::AddEmitter(go->transform(), "Embers", effects::Embers(flame), {0.0f, 0.7f, 0.0f});
    effects::AddEmitter(go->transform(), "Trail", effects::FireTrail(flame), {0.0f, 0.05f, -0.5f});
    return go;
}

GameObject* FireBallEffect(Transform* parent) {
    GameObject* go = Holder("FireBall", parent, {0.0f, 0.9f, 1.9f});
    effects::AddEmitter(go->transform(), "Core", effects::FireballCore(0.35f));
    effects::AddEmitter(go->transform(), "Embers", effects::Embers({1.0f, 0.7f, 0.2f, 1.0f}));
    return go;
}

GameObject* BlastEffect(Transform* parent) {
    GameObject* go = Holder("Fireworks", parent, {0.0f, 0.8f, 2.2f});
    effects::AddEmitter(go->transform(), "Fire", effects::BlastFire(1.1f));
    effects::AddEmitter(go->transform(), "Flash", effects::BlastFlash(1.1f));
    effects::AddEmitter(go->transform(), "Sparks", effects::BlastSparks(1.1f));
    effects::AddEmitter(go->transform(), "Smoke", effects::BlastSmoke(1.1f));
    return go;
}

GameObject* BuildCharacter(const Character& c) {
    GameObject* root = GameObject::Create(c.templateName);
    root->SetTag("Player");
    root->SetLayer(kPlayerLayer);
    if (GameObject* model = BuildSpeciesModel(c.species, root->transform())) model->SetLayer(kPlayerLayer);
    auto* cc = root->AddComponent<CharacterController>();
    cc->radius = 0.45f;
    cc->height = 1.3f;
    cc->center = Vector3(0, 0.65f, 0);
    root->AddComponent<Animator>()->SetController(animal::AnimalController::DefaultAnimator());
    auto* controller = root->AddComponent<animal::AnimalController>();
    const HunterSettings& hunter = GameData::Current().hunt.hunter;
    controller->stalkSpeed = hunter.stalkSpeed;
    controller->stalkTilt = hunter.stalkTilt;
    controller->stamina = hunter.stamina;
    controller->staminaRecovery = hunter.staminaRecovery;
    controller->biteReach = hunter.biteReach;
    controller->lungeCone = hunter.lungeCone;
    controller->lungeDistance = hunter.lungeDistance;
    controller->lungeSpeed = hunter.lungeSpeed;
    controller->ambushDamage = hunter.ambushDamage;
    controller->playBlocked = PlayCovered;
    controller->hitSound = Sound("BiteHitSound", root->transform(), kBiteHitSound);
    controller->missSound = Sound("BiteMissSound", root->transform(), kBiteMissSound);

    // The bite reaches what stands in this sphere in front of the animal.
    GameObject* zone = GameObject::Create("AttackZone", root->transform());
    zone->SetLayer(kPlayerLayer);
    zone->transform()->SetLocalPosition({0.0f, 0.6f, 1.2f});
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.3f;
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    controller->attackZone = zone->AddComponent<animal::AnimalAttackZone>();

    auto* ring = root->AddComponent<RingScript>();
    ring->FireAttack = FireAttackEffect(root->transform(), c.flame);
    ring->FireBall = FireBallEffect(root->transform());
    ring->Fireworks = BlastEffect(root->transform());
    root->AddComponent<creature::PlayerHealth>();
    RunDust::Attach(root);
    return root;
}

} // namespace

// The list is built on the first call and kept for the rest of the run, so callers may hold on to
// the reference.
const std::vector<PlayableCharacter>& PlayableCharacters() {
    static const std::vector<PlayableCharacter> all = [] {
        std::vector<PlayableCharacter> out;
        for (const Character& c : kCharacters)
            out.push_back({c.templateName, c.species});
        return out;
    }();
    return all;
}

void RegisterCharacterTemplates(Engine& engine) {
    // The row is captured by value, which copies only pointers to string literals and a colour, so
    // the builder can run long after this loop.
    for (const Character& c : kCharacters)
        engine.RegisterTemplate(c.templateName, [c] { return BuildCharacter(c); });
}

} // namespace content
