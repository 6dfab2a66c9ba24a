// The combat effects: poison bubbles, a ring of stun stars, web strands, the silence mark, a hit
// spark, an explosion that shakes the camera, the cast glow and the landing dust; particles for
// what flies and fades, primitives for what holds its shape. Each is a template that the statuses, bullets
// and skills copy.
#include "combat/ShakeCameraC.h"
#include "content/arena/ArenaContent.h"
#include "content/arena/EffectMotion.h"
#include "content/effects/ParticleEffects.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/runtime/Engine.h"

#include <cmath>

using namespace engine;

namespace content {

namespace {

// Builds one mesh child for the effects below. The position is local to the parent, and the mesh
// brings its own vertex colour while the tint goes to the renderer, mostly to lower the alpha. The
// object is returned so that a caller can still turn it or give it motion.
GameObject* Piece(const std::string& name, Transform* parent, Mesh mesh, glm::vec3 at,
                  glm::vec4 tint = glm::vec4(1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->color = tint;
    renderer->castShadows = false;
    return go;
}

GameObject* PoisonBubbles() {
    GameObject* root = GameObject::Create(kPoisonBubbles);
    effects::AddEmitter(root->transform(), "Bubbles", effects::PoisonBubbles());
    effects::AddEmitter(root->transform(), "Mist", effects::PoisonMist());
    return root;
}

// Stars that come and go on a ring over the head; the ring turns, carrying them round.
GameObject* StunStars() {
    GameObject* root = GameObject::Create(kStunStars);
    ParticleSystem* stars =
        effects::AddEmitter(root->transform(), "Ring", effects::StunStars(), {0.0f, 2.1f, 0.0f});
    auto* spin = stars->gameObject()->AddComponent<EffectMotion>();
    spin->spin = 220.0f;
    spin->bob = 0.06f;
    spin->bobRate = 5.0f;
    return root;
}

// Loops of silk that bind, and loose threads drifting about them.
GameObject* WebStrands() {
    GameObject* root = GameObject::Create(kWebStrands);
    const glm::vec4 silk(0.95f, 0.95f, 1.0f, 1.0f);
    for (int i = 0; i < 3; ++i)
        Piece("Loop", root->transform(), ProceduralMesh::Cylinder(0.75f - 0.1f * float(i), 0.03f, 16, silk),
              {0.0f, 0.4f + 0.45f * float(i), 0.0f}, {1, 1, 1, 0.7f});
    effects::AddEmitter(root->transform(), "Threads", effects::WebStrands());
    root->AddComponent<EffectMotion>()->pulse = 0.04f;
    return root;
}

GameObject* SilenceMark() {
    GameObject* root = GameObject::Create(kSilenceMark);
    GameObject* mark =
        Piece("Mark", root->transform(), ProceduralMesh::Sphere(0.2f, 10, 8, {0.7f, 0.3f, 1.0f, 1.0f}),
              {0.0f, 2.3f, 0.0f}, {1, 1, 1, 0.85f});
    auto* motion = mark->AddComponent<EffectMotion>();
    motion->bob = 0.12f;
    motion->pulse = 0.15f;
    effects::AddEmitter(root->transform(), "Motes", effects::SilenceMotes(), {0.0f, 2.3f, 0.0f});
    return root;
}

GameObject* HitSpark() {
    GameObject* root = GameObject::Create(kHitSpark);
    effects::AddEmitter(root->transform(), "Sparks", effects::HitSparks());
    ParticleSettings flash = effects::HitSparks();
    flash.bursts = {{0.0f, 1}};
    flash.maxParticles = 1;
    flash.speedMin = flash.speedMax = 0.0f;
    flash.gravity = glm::vec3(0.0f);
    flash.lifetimeMin = flash.lifetimeMax = 0.12f;
    flash.size = LifeCurve<float>::Of(0.5f, 0.9f, 0.6f);
    flash.stretch = 0.0f;
    flash.sprite = ParticleSprite::SoftDot;
    effects::AddEmitter(root->transform(), "Flash", flash);
    root->AddComponent<EffectMotion>()->lifetime = 0.5f;
    return root;
}

// A flash of fire, sparks flying out, dust thrown along the ground and smoke rolling up after.
GameObject* ExplosionFlash() {
    GameObject* root = GameObject::Create(kExplosionFlash);
    effects::AddEmitter(root->transform(), "Fire", effects::BlastFire(1.6f), {0, 0.5f, 0});
    effects::AddEmitter(root->transform(), "Flash", effects::BlastFlash(1.6f), {0, 0.6f, 0});
    effects::AddEmitter(root->transform(), "Sparks", effects::BlastSparks(1.4f), {0, 0.5f, 0});
    effects::AddEmitter(root->transform(), "Smoke", effects::BlastSmoke(1.6f), {0, 0.6f, 0});
    effects::AddEmitter(root->transform(), "Dust", effects::LandingPuff({0.6f, 0.55f, 0.48f, 1.0f}),
                        {0, 0.1f, 0});
    root->AddComponent<EffectMotion>()->lifetime = 2.2f;
    auto* shake = root->AddComponent<ShakeCameraC>();
    shake->shakeValue = 0.35f;
    shake->shakeDuration = 0.35f;
    return root;
}

GameObject* CastGlow() {
    GameObject* root = GameObject::Create(kCastGlow);
    Piece("Circle", root->transform(), ProceduralMesh::Cylinder(1.0f, 0.04f, 24, {0.3f, 0.85f, 1.0f, 1.0f}),
          {0, 0.05f, 0}, {1, 1, 1, 0.55f});
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * 1.5708f;
        Piece("Rune", root->transform(),
              ProceduralMesh::Box({0.18f, 0.05f, 0.18f}, {0.7f, 0.95f, 1.0f, 1.0f}),
              {std::cos(a) * 0.9f, 0.08f, std::sin(a) * 0.9f});
    }
    // The glow turns 160 * 0.7 = 112 degrees before it is removed, so the four runes sweep a
    // little over a quarter circle.
    auto* motion = root->AddComponent<EffectMotion>();
    motion->spin = 160.0f;
    motion->pulse = 0.08f;
    motion->lifetime = 0.7f;
    return root;
}

GameObject* LandingDust() {
    GameObject* root = GameObject::Create(kLandingDust);
    effects::AddEmitter(root->transform(), "Dust", effects::LandingPuff({0.75f, 0.7f, 0.6f, 1.0f}),
                        {0, 0.1f, 0});
    root->AddComponent<EffectMotion>()->lifetime = 0.9f;
    return root;
}

// Stars bursting up and around the one who gained a level.
GameObject* LevelUpBurst() {
    GameObject* root = GameObject::Create(kLevelUpBurst);
    effects::AddEmitter(root->transform(), "Stars", effects::LevelUpBurst(), {0, 0.2f, 0});
    root->AddComponent<EffectMotion>()->lifetime = 2.0f;
    return root;
}

// Droplets thrown up where something breaks the water's surface.
GameObject* Splash() {
    GameObject* root = GameObject::Create(kSplash);
    effects::AddEmitter(root->transform(), "Drops", effects::Splash());
    effects::AddEmitter(root->transform(), "Foam", effects::LandingPuff({0.9f, 0.95f, 1.0f, 1.0f}),
                        {0, 0.05f, 0});
    root->AddComponent<EffectMotion>()->lifetime = 1.2f;
    return root;
}

} // namespace

void RegisterCombatEffects(Engine& engine) {
    engine.RegisterTemplate(kPoisonBubbles, PoisonBubbles);
    engine.RegisterTemplate(kStunStars, StunStars);
    engine.RegisterTemplate(kWebStrands, WebStrands);
    engine.RegisterTemplate(kSilenceMark, SilenceMark);
    engine.RegisterTemplate(kHitSpark, HitSpark);
    engine.RegisterTemplate(kExplosionFlash, ExplosionFlash);
    engine.RegisterTemplate(kCastGlow, CastGlow);
    engine.RegisterTemplate(kLandingDust, LandingDust);
    engine.RegisterTemplate(kLevelUpBurst, LevelUpBurst);
    engine.RegisterTemplate(kSplash, Splash);
}

} // namespace content
