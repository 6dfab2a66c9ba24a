// The combat effects, built from primitives: poison bubbles, a ring of stun stars, web strands, the
// silence mark, a hit spark, an explosion flash that shakes the camera, the cast glow and the
// landing dust. Each is a template that the statuses, bullets and skills copy.
#include "combat/ShakeCameraC.h"
#include "content/arena/ArenaContent.h"
#include "content/arena/EffectMotion.h"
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
    const glm::vec4 green(0.35f, 0.95f, 0.3f, 1.0f);
    for (int i = 0; i < 7; ++i) {
        // 2.39996 radians is about 137.5 degrees, the golden angle, so successive bubbles spread
        // around the column instead of lining up.
        const float a = float(i) * 2.39996f;
        // The remainder gives three sizes of step: ring radii of 0.35, 0.45 and 0.55, with bubble
        // radii of 0.09, 0.12 and 0.15 to match.
        const float r = 0.35f + 0.1f * float(i % 3);
        GameObject* bubble = Piece(
            "Bubble", root->transform(), ProceduralMesh::Sphere(0.09f + 0.03f * float(i % 3), 8, 6, green),
            {std::cos(a) * r, 0.6f + 0.18f * float(i), std::sin(a) * r}, {1, 1, 1, 0.8f});
        // Each bubble has its own motion because each returns to its own starting height. It
        // climbs 0.9 * 0.7 = 0.63 at most before it drops back, and the differing pulse rates keep
        // the seven out of step. No lifetime is set, so whoever attached the effect has to remove
        // it.
        auto* motion = bubble->AddComponent<EffectMotion>();
        motion->rise = 0.9f;
        motion->loopAfter = 0.7f;
        motion->pulse = 0.2f;
        motion->pulseRate = 9.0f + float(i);
    }
    return root;
}

GameObject* StunStars() {
    GameObject* root = GameObject::Create(kStunStars);
    // The motion sits on this inner ring, which leaves the root's own position and rotation free
    // for whoever places the effect.
    GameObject* ring = GameObject::Create("Ring", root->transform());
    ring->transform()->SetLocalPosition({0.0f, 2.1f, 0.0f});
    auto* spin = ring->AddComponent<EffectMotion>();
    spin->spin = 220.0f;
    spin->bob = 0.06f;
    spin->bobRate = 5.0f;
    const glm::vec4 yellow(1.0f, 0.92f, 0.2f, 1.0f);
    for (int i = 0; i < 5; ++i) {
        const float a = float(i) * 1.2566f;
        GameObject* star =
            Piece("Star", ring->transform(), ProceduralMesh::Box({0.22f, 0.22f, 0.06f}, yellow),
                  {std::cos(a) * 0.65f, 0.0f, std::sin(a) * 0.65f});
        // 57.2958 turns radians into degrees, so each star's yaw follows its place on the ring,
        // and the 45 stands the square on its corner.
        star->transform()->SetLocalEulerAngles({0.0f, -a * 57.2958f, 45.0f});
        // A second square, turned 45 degrees relative to the first, makes an eight-pointed star.
        // As a child of the star it needs no offset of its own.
        Piece("Point", star->transform(), ProceduralMesh::Box({0.22f, 0.22f, 0.06f}, yellow), {0, 0, 0})
            ->transform()
            ->SetLocalEulerAngles({0, 0, 45.0f});
    }
    return root;
}

GameObject* WebStrands() {
    GameObject* root = GameObject::Create(kWebStrands);
    const glm::vec4 silk(0.95f, 0.95f, 1.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        // All six strands share one centre at height 0.9 and cross there; only their yaw differs,
        // in steps of 60 degrees.
        GameObject* strand =
            Piece("Strand", root->transform(), ProceduralMesh::Box({0.04f, 2.0f, 0.04f}, silk),
                  {0.0f, 0.9f, 0.0f}, {1, 1, 1, 0.85f});
        strand->transform()->SetLocalEulerAngles({35.0f, float(i) * 60.0f, 0.0f});
    }
    // The loops narrow upwards: radii 0.75, 0.65 and 0.55 at heights 0.4, 0.85 and 1.3.
    for (int i = 0; i < 3; ++i)
        Piece("Loop", root->transform(), ProceduralMesh::Cylinder(0.75f - 0.1f * float(i), 0.03f, 16, silk),
              {0.0f, 0.4f + 0.45f * float(i), 0.0f}, {1, 1, 1, 0.7f});
    // The pulse rewrites the root's scale every frame from the one it had at Start, so a scale set
    // on the web later is lost.
    root->AddComponent<EffectMotion>()->pulse = 0.04f;
    return root;
}

GameObject* SilenceMark() {
    GameObject* root = GameObject::Create(kSilenceMark);
    GameObject* mark =
        Piece("Mark", root->transform(), ProceduralMesh::Sphere(0.2f, 10, 8, {0.7f, 0.3f, 1.0f, 1.0f}),
              {0.0f, 2.3f, 0.0f}, {1, 1, 1, 0.85f});
    // Bobbing moves the mark between 2.18 and 2.42 above the root. The bob and pulse rates stay at
    // the EffectMotion defaults of 2 and 6.
    auto* motion = mark->AddComponent<EffectMotion>();
    motion->bob = 0.12f;
    motion->pulse = 0.15f;
    return root;
}

GameObject* HitSpark() {
    GameObject* root = GameObject::Create(kHitSpark);
    Piece("Core", root->transform(), ProceduralMesh::Sphere(0.25f, 8, 6, {1.0f, 0.95f, 0.6f, 1.0f}),
          {0, 0, 0});
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 1.0472f;
        Piece("Shard", root->transform(),
              ProceduralMesh::Box({0.06f, 0.06f, 0.45f}, {1.0f, 0.6f, 0.15f, 1.0f}),
              {std::cos(a) * 0.3f, std::sin(a) * 0.3f, 0.0f})
            ->transform()
            ->SetLocalEulerAngles({0.0f, 90.0f, a * 57.2958f});
    }
    // Motion on the root carries the core and shards together, and its lifetime removes them all.
    // In 0.3 seconds the spark grows to 1 + 3 * 0.3 = 1.9 times its size and turns 120 degrees.
    auto* motion = root->AddComponent<EffectMotion>();
    motion->growth = 3.0f;
    motion->spin = 400.0f;
    motion->lifetime = 0.3f;
    return root;
}

GameObject* ExplosionFlash() {
    GameObject* root = GameObject::Create(kExplosionFlash);
    Piece("Fire", root->transform(), ProceduralMesh::Sphere(1.0f, 16, 10, {1.0f, 0.45f, 0.08f, 1.0f}),
          {0, 0.5f, 0}, {1, 1, 1, 0.6f});
    // The smaller, opaque heart shows through the fire sphere only because that one is drawn at
    // 0.6 alpha.
    Piece("Heart", root->transform(), ProceduralMesh::Sphere(0.6f, 12, 8, {1.0f, 0.92f, 0.45f, 1.0f}),
          {0, 0.5f, 0});
    Piece("Shock", root->transform(), ProceduralMesh::Cylinder(1.4f, 0.05f, 24, {1.0f, 0.7f, 0.3f, 1.0f}),
          {0, 0.05f, 0}, {1, 1, 1, 0.5f});
    auto* motion = root->AddComponent<EffectMotion>();
    // By the end the scale is 1 + 4.5 * 0.45, about 3, so the fire reaches a radius of about 3.
    // The pieces' offsets scale too, which lifts the sphere centres from 0.5 to about 1.5.
    motion->growth = 4.5f;
    motion->lifetime = 0.45f;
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
    Piece("Dust", root->transform(), ProceduralMesh::Cylinder(0.6f, 0.1f, 16, {0.75f, 0.7f, 0.6f, 1.0f}),
          {0, 0.05f, 0}, {1, 1, 1, 0.5f});
    auto* motion = root->AddComponent<EffectMotion>();
    // Growth scales all axes: over 0.4 seconds the disc goes from radius 0.6 to 1.32 and thickens
    // by the same factor of 2.2.
    motion->growth = 3.0f;
    motion->lifetime = 0.4f;
    return root;
}

} // namespace

// Hands over the builder functions, not finished objects. Each key is the same constant that its
// builder gives the root as a name, so change the two together.
void RegisterCombatEffects(Engine& engine) {
    engine.RegisterTemplate(kPoisonBubbles, PoisonBubbles);
    engine.RegisterTemplate(kStunStars, StunStars);
    engine.RegisterTemplate(kWebStrands, WebStrands);
    engine.RegisterTemplate(kSilenceMark, SilenceMark);
    engine.RegisterTemplate(kHitSpark, HitSpark);
    engine.RegisterTemplate(kExplosionFlash, ExplosionFlash);
    engine.RegisterTemplate(kCastGlow, CastGlow);
    engine.RegisterTemplate(kLandingDust, LandingDust);
}

} // namespace content
