/*
 * Builds the emitter settings for the game's particle effects and attaches an emitter to an
 * effect's object. A caller asks a recipe function for a fresh settings value, may alter it, and
 * passes it to AddEmitter, which creates the child object that carries it. Continuous recipes emit
 * by time or by distance travelled, while the one-shots start from OneShot and emit only in
 * bursts. No state is shared between calls. Emission and the particle cap have to be tuned
 * together, and the one-shots' timings also bound how soon a caller may remove the effect's
 * object.
 */
#include "content/effects/ParticleEffects.h"

#include "engine/core/Transform.h"

using namespace engine;

namespace content::effects {

namespace {

using Colors = LifeCurve<glm::vec4>;
using Sizes = LifeCurve<float>;

// Replaces the alpha outright instead of scaling it, so the alpha of a tint passed to the recipes
// has no effect wherever it goes through here.
glm::vec4 WithAlpha(glm::vec4 c, float a) {
    return {c.r, c.g, c.b, a};
}

// A flame's colours: white-hot and fading in, the species' colour at its height, dark red as it dies.
Colors FireColors(glm::vec4 tint, float strength) {
    // Mixes 40% tint with 60% pale yellow. The fireball tail's tint (1, 0.5, 0.1) gives about (1,
    // 0.77, 0.46) at birth and (0.7, 0.125, 0.02) at death. Both ends have alpha 0, so strength is
    // the peak opacity and a flame neither pops in nor out.
    const glm::vec3 hot = glm::mix(glm::vec3(tint), glm::vec3(1.0f, 0.95f, 0.7f), 0.6f);
    return Colors::Of(glm::vec4(hot, 0.0f), WithAlpha(tint, strength),
                      glm::vec4(glm::vec3(tint) * glm::vec3(0.7f, 0.25f, 0.2f), 0.0f), 0.3f);
}

// Zeroes the steady rate so that bursts are the sole source of particles. It leaves maxParticles
// alone, so each recipe must set it to the sum of its bursts, and duration must be longer than the
// time of the last burst.
ParticleSettings OneShot(std::vector<ParticleBurst> bursts, float duration) {
    ParticleSettings s;
    s.looping = false;
    s.duration = duration;
    s.rate = 0.0f;
    s.bursts = std::move(bursts);
    return s;
}

} // namespace

// The returned component lets a caller reach the new object and add more to it, as the stun stars
// do to make their ring spin. The settings are assigned after AddComponent, so whatever that call
// runs at once still sees the defaults.
ParticleSystem* AddEmitter(Transform* parent, const std::string& name, const ParticleSettings& settings,
                           glm::vec3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* p = go->AddComponent<ParticleSystem>();
    p->settings = settings;
    return p;
}

ParticleSettings Flames(glm::vec4 tint, float ringRadius) {
    ParticleSettings s;
    // The cap leaves headroom: 120 a second living at most 0.55 seconds is about 66 flames alive.
    // Raising the rate or the lifetimes means checking this product again.
    s.maxParticles = 120;
    s.rate = 120.0f;
    s.shape = EmitterShape::Ring;
    s.shapeRadius = ringRadius;
    s.radialSpeed = 0.2f;
    s.speedMin = 0.7f;
    s.speedMax = 1.5f;
    s.spread = 12.0f;
    // Positive y is up, as the falling sparks' -9.8 shows, so this is buoyancy that speeds the
    // flames upwards.
    s.gravity = {0.0f, 2.0f, 0.0f};
    s.drag = 0.5f;
    // Passes on most of the animal's own motion, so the flames stay about a running body yet still
    // lag a little behind it.
    s.inheritVelocity = 0.7f;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.55f;
    s.size = Sizes::Of(0.5f, 0.8f, 0.25f, 0.35f);
    s.sizeJitter = 0.35f;
    // Alpha-blended with dark red edges, so the flames read as fire on bright grass as well as
    // in shade; FlameGlow adds the light.
    const glm::vec3 hot = glm::mix(glm::vec3(tint), glm::vec3(1.0f, 0.92f, 0.55f), 0.6f);
    // Shaped like FireColors but with a darker end, red scaled by 0.45 instead of 0.7. Dark edges
    // need alpha blending, because additive blending can only brighten what lies behind.
    s.color = Colors::Of(glm::vec4(hot, 0.0f), WithAlpha(tint, 0.9f),
                         glm::vec4(glm::vec3(tint) * glm::vec3(0.45f, 0.15f, 0.1f), 0.0f), 0.3f);
    s.sprite = ParticleSprite::Flame;
    s.blend = ParticleBlend::Alpha;
    s.randomRotation = false;
    return s;
}

// The additive light that goes with Flames; give both the same ring radius so the glow sits on the
// fire. Its peak alpha is only 0.45 because overlapping additive dots add up quickly.
ParticleSettings FlameGlow(glm::vec4 tint, float ringRadius) {
    ParticleSettings s;
    s.maxParticles = 30;
    s.rate = 40.0f;
    s.shape = EmitterShape::Ring;
    s.shapeRadius = ringRadius;
    s.speedMin = 0.4f;
    s.speedMax = 0.9f;
    s.spread = 20.0f;
    s.inheritVelocity = 0.8f;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.4f;
    s.size = Sizes::Of(0.5f, 0.8f, 0.4f);
    s.color = Colors::Of(glm::vec4(1.0f, 0.85f, 0.45f, 0.0f), WithAlpha(tint, 0.45f), WithAlpha(tint, 0.0f));
    s.sprite = ParticleSprite::SoftDot;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings Embers(glm::vec4 tint) {
    ParticleSettings s;
    s.maxParticles = 50;
    s.rate = 28.0f;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = 0.6f;
    s.speedMin = 0.5f;
    s.speedMax = 1.6f;
    s.spread = 45.0f;
    s.gravity = {0.0f, 1.0f, 0.0f};
    s.drag = 0.6f;
    s.inheritVelocity = 0.5f;
    // The longest-lived ember sets the need: 28 a second for 1.3 seconds is about 36, within the
    // cap of 50.
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.3f;
    s.size = Sizes::Of(0.07f, 0.06f, 0.02f);
    s.stretch = 0.06f;
    s.color = Colors::Of({1.0f, 0.95f, 0.6f, 1.0f}, WithAlpha(tint, 0.9f), {0.8f, 0.15f, 0.05f, 0.0f});
    s.sprite = ParticleSprite::Spark;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings FireTrail(glm::vec4 tint) {
    ParticleSettings s;
    s.maxParticles = 90;
    // Emission depends on distance alone, so an animal standing still leaves no trail. At 5 flames
    // a metre living up to 0.9 seconds, the cap of 90 is enough up to about 20 metres a second.
    s.rate = 0.0f;
    s.ratePerMetre = 5.0f;
    s.shape = EmitterShape::Disc;
    s.shapeRadius = 0.35f;
    s.speedMin = 0.2f;
    s.speedMax = 0.6f;
    s.spread = 15.0f;
    s.gravity = {0.0f, 0.8f, 0.0f};
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    s.size = Sizes::Of(0.25f, 0.42f, 0.1f, 0.3f);
    s.sizeJitter = 0.3f;
    s.color = FireColors(tint, 0.6f);
    s.sprite = ParticleSprite::Flame;
    s.blend = ParticleBlend::Additive;
    s.randomRotation = false;
    return s;
}

ParticleSettings FireballCore(float radius) {
    ParticleSettings s;
    s.maxParticles = 40;
    s.rate = 70.0f;
    s.shape = EmitterShape::Sphere;
    // Spawn area and sizes are multiples of the radius, while speed and lifetime are fixed. A
    // radius of 0.5 spawns within 0.25 and swells from 0.8 to 1.0 before shrinking to 0.4.
    s.shapeRadius = radius * 0.5f;
    s.speedMin = 0.1f;
    s.speedMax = 0.5f;
    s.spread = 180.0f;
    // Keeps the core with the ball in flight; the tail is laid down by distance instead and falls
    // behind.
    s.inheritVelocity = 0.85f;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.35f;
    s.size = Sizes::Of(radius * 1.6f, radius * 2.0f, radius * 0.8f, 0.3f);
    s.color = Colors::Of({1.0f, 0.95f, 0.75f, 0.9f}, {1.0f, 0.6f, 0.15f, 0.8f}, {0.7f, 0.15f, 0.05f, 0.0f});
    s.spinMin = -180.0f;
    s.spinMax = 180.0f;
    s.sprite = ParticleSprite::Smoke;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings FireballTail(float radius) {
    ParticleSettings s;
    s.maxParticles = 60;
    s.rate = 0.0f;
    // With lifetimes up to 0.5 seconds, the cap of 60 covers about 24 metres a second before the
    // tail would thin out.
    s.ratePerMetre = 5.0f;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = radius * 0.4f;
    s.speedMin = 0.2f;
    s.speedMax = 0.6f;
    s.spread = 180.0f;
    s.gravity = {0.0f, 1.2f, 0.0f};
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.5f;
    s.size = Sizes::Of(radius * 1.4f, radius * 1.1f, radius * 0.3f);
    s.color = FireColors({1.0f, 0.5f, 0.1f, 1.0f}, 0.6f);
    s.sprite = ParticleSprite::Flame;
    s.blend = ParticleBlend::Additive;
    s.randomRotation = false;
    return s;
}

ParticleSettings BlastFire(float radius) {
    ParticleSettings s = OneShot({{0.0f, 36}}, 0.1f);
    s.maxParticles = 36;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = radius * 0.25f;
    // Speed grows with the radius while lifetime does not, so a larger blast spreads further in
    // the same time. The explosion's 1.6 gives 2.4 to 6.4, and the strong drag then checks the
    // burst so that it billows.
    s.speedMin = radius * 1.5f;
    s.speedMax = radius * 4.0f;
    s.spread = 180.0f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.drag = 3.5f;
    s.gravity = {0.0f, 1.5f, 0.0f};
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.size = Sizes::Of(radius * 0.6f, radius * 1.0f, radius * 0.5f, 0.25f);
    s.sizeJitter = 0.3f;
    s.color =
        Colors::Of({1.0f, 0.97f, 0.8f, 1.0f}, {1.0f, 0.55f, 0.12f, 0.85f}, {0.5f, 0.1f, 0.03f, 0.0f}, 0.3f);
    s.spinMin = -90.0f;
    s.spinMax = 90.0f;
    s.sprite = ParticleSprite::Smoke;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings BlastFlash(float radius) {
    ParticleSettings s = OneShot({{0.0f, 3}}, 0.1f);
    s.maxParticles = 3;
    // The flash does not travel; it is three overlapping additive dots that only swell. At a
    // radius of 1.6 they grow from 3.2 to 5.6 across, then fade while shrinking to 4.8.
    s.speedMin = s.speedMax = 0.0f;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.25f;
    s.size = Sizes::Of(radius * 2.0f, radius * 3.5f, radius * 3.0f, 0.3f);
    s.color = Colors::Of({1.0f, 0.95f, 0.8f, 0.9f}, {1.0f, 0.7f, 0.3f, 0.6f}, {1.0f, 0.4f, 0.1f, 0.0f});
    s.sprite = ParticleSprite::SoftDot;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings BlastSparks(float radius) {
    ParticleSettings s = OneShot({{0.0f, 40}}, 0.1f);
    s.maxParticles = 40;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = radius * 0.2f;
    // Only the spawn area and the speed follow the radius. Spark size stays fixed, so a bigger
    // blast throws its sparks faster without making them larger.
    s.speedMin = radius * 2.5f;
    s.speedMax = radius * 5.5f;
    s.spread = 80.0f;
    s.gravity = {0.0f, -9.8f, 0.0f};
    s.drag = 1.0f;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 1.0f;
    s.size = Sizes::Of(0.1f, 0.08f, 0.03f);
    s.stretch = 0.05f;
    s.color = Colors::Of({1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.6f, 0.2f, 1.0f}, {0.9f, 0.2f, 0.05f, 0.0f});
    s.sprite = ParticleSprite::Spark;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings BlastSmoke(float radius) {
    // The burst waits 0.08 seconds so the fire shows first. The last puff can therefore live until
    // 2.08 seconds, which is why the explosion's object is kept for 2.2; lengthen the smoke and
    // that lifetime must grow too.
    ParticleSettings s = OneShot({{0.08f, 14}}, 0.2f);
    s.maxParticles = 14;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = radius * 0.4f;
    s.speedMin = 0.5f;
    s.speedMax = 1.6f;
    s.spread = 70.0f;
    s.gravity = {0.0f, 0.7f, 0.0f};
    s.drag = 0.8f;
    s.lifetimeMin = 1.3f;
    s.lifetimeMax = 2.0f;
    s.size = Sizes::Of(radius * 0.7f, radius * 1.4f, radius * 1.9f, 0.4f);
    s.color = Colors::Of({0.25f, 0.22f, 0.2f, 0.0f}, {0.3f, 0.28f, 0.26f, 0.55f}, {0.45f, 0.43f, 0.42f, 0.0f},
                         0.25f);
    s.spinMin = -40.0f;
    s.spinMax = 40.0f;
    s.sprite = ParticleSprite::Smoke;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings PoisonBubbles() {
    ParticleSettings s;
    // The cap is nearly used up: the opening 8 plus 24 a second for up to 1.3 seconds comes to
    // about 39 of 40.
    s.maxParticles = 40;
    // A handful at once, so the poison shows the moment it takes hold, then a steady stream.
    s.bursts = {{0.0f, 8}};
    s.rate = 24.0f;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = 0.55f;
    s.offset = {0.0f, 0.8f, 0.0f};
    s.speedMin = 0.3f;
    s.speedMax = 0.7f;
    s.spread = 25.0f;
    s.gravity = {0.0f, 0.3f, 0.0f};
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 1.3f;
    s.size = Sizes::Of(0.16f, 0.36f, 0.42f, 0.6f);
    s.sizeJitter = 0.4f;
    s.color =
        Colors::Of({0.45f, 1.0f, 0.3f, 0.0f}, {0.5f, 1.0f, 0.35f, 1.0f}, {0.6f, 1.0f, 0.5f, 0.0f}, 0.2f);
    s.sprite = ParticleSprite::Bubble;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings PoisonMist() {
    ParticleSettings s;
    // Exactly the worst case: 4 at the start plus 10 a second for up to 1.2 seconds. A higher rate
    // or longer life needs a higher cap.
    s.maxParticles = 16;
    s.bursts = {{0.0f, 4}};
    s.rate = 10.0f;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = 0.5f;
    s.offset = {0.0f, 0.7f, 0.0f};
    s.speedMin = 0.1f;
    s.speedMax = 0.3f;
    s.spread = 60.0f;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.2f;
    s.size = Sizes::Of(0.5f, 0.9f, 1.1f);
    s.spinMin = -40.0f;
    s.spinMax = 40.0f;
    s.color =
        Colors::Of({0.4f, 0.9f, 0.2f, 0.0f}, {0.35f, 0.85f, 0.2f, 0.45f}, {0.3f, 0.7f, 0.2f, 0.0f}, 0.3f);
    s.sprite = ParticleSprite::Smoke;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings StunStars() {
    ParticleSettings s;
    s.maxParticles = 14;
    s.bursts = {{0.0f, 5}};
    s.rate = 7.0f;
    // Stars must follow the emitter's object, because they have no speed of their own and the
    // turning ring is what carries them round. In world space they would hang where they were
    // born.
    s.worldSpace = false;
    s.shape = EmitterShape::Ring;
    s.shapeRadius = 0.6f;
    s.speedMin = s.speedMax = 0.0f;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.2f;
    s.size = Sizes::Of(0.2f, 0.4f, 0.1f, 0.3f);
    s.spinMin = 120.0f;
    s.spinMax = 260.0f;
    s.color = Colors::Of({1.0f, 0.95f, 0.4f, 1.0f}, {1.0f, 0.9f, 0.25f, 1.0f}, {1.0f, 0.7f, 0.2f, 0.6f});
    s.sprite = ParticleSprite::Star;
    s.blend = ParticleBlend::Alpha;
    s.soft = false;
    return s;
}

ParticleSettings WebStrands() {
    ParticleSettings s;
    s.maxParticles = 24;
    s.rate = 10.0f;
    s.worldSpace = false;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = 0.55f;
    s.offset = {0.0f, 0.8f, 0.0f};
    s.speedMin = 0.06f;
    s.speedMax = 0.14f;
    s.spread = 180.0f;
    s.lifetimeMin = 1.4f;
    s.lifetimeMax = 2.2f;
    s.size = Sizes::Constant(0.05f);
    // A tiny constant size with a stretch of 7, against 0.06 or less for the sparks, draws each
    // slow mote out into a thread.
    s.stretch = 7.0f;
    s.color =
        Colors::Of({0.95f, 0.95f, 1.0f, 0.0f}, {0.95f, 0.95f, 1.0f, 0.85f}, {0.9f, 0.9f, 1.0f, 0.0f}, 0.3f);
    s.sprite = ParticleSprite::Spark;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings SilenceMotes() {
    ParticleSettings s;
    s.maxParticles = 20;
    s.rate = 10.0f;
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = 0.3f;
    s.speedMin = 0.1f;
    s.speedMax = 0.3f;
    s.spread = 60.0f;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.4f;
    s.size = Sizes::Of(0.05f, 0.14f, 0.02f);
    s.color = Colors::Of({0.8f, 0.5f, 1.0f, 0.0f}, {0.7f, 0.35f, 1.0f, 0.9f}, {0.5f, 0.2f, 0.9f, 0.0f});
    s.sprite = ParticleSprite::SoftDot;
    s.blend = ParticleBlend::Additive;
    return s;
}

// The hit effect also copies these settings for its central flash and overrides only some of them.
// Changes to colour, blend, softness or duration here therefore alter the flash as well.
ParticleSettings HitSparks() {
    ParticleSettings s = OneShot({{0.0f, 18}}, 0.1f);
    s.maxParticles = 18;
    s.speedMin = 3.0f;
    s.speedMax = 7.5f;
    s.spread = 180.0f;
    s.gravity = {0.0f, -7.0f, 0.0f};
    s.drag = 2.5f;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.35f;
    s.size = Sizes::Of(0.09f, 0.07f, 0.02f);
    s.stretch = 0.035f;
    s.color = Colors::Of({1.0f, 1.0f, 0.85f, 1.0f}, {1.0f, 0.75f, 0.3f, 1.0f}, {1.0f, 0.35f, 0.1f, 0.0f});
    s.sprite = ParticleSprite::Spark;
    s.blend = ParticleBlend::Additive;
    s.soft = false;
    return s;
}

ParticleSettings RunDust() {
    ParticleSettings s;
    s.maxParticles = 40;
    s.rate = 0.0f;
    // One puff about every 0.6 metres, and none while the runner stands still.
    s.ratePerMetre = 1.6f;
    s.shape = EmitterShape::Disc;
    s.shapeRadius = 0.3f;
    // Kicked up a hand above the ground, so the puffs show over the grass where they melt into it.
    s.offset = {0.0f, 0.15f, 0.0f};
    s.speedMin = 0.3f;
    s.speedMax = 0.8f;
    s.spread = 55.0f;
    s.gravity = {0.0f, 0.15f, 0.0f};
    s.drag = 1.8f;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.0f;
    s.size = Sizes::Of(0.25f, 0.6f, 0.85f, 0.35f);
    s.sizeJitter = 0.3f;
    s.spinMin = -30.0f;
    s.spinMax = 30.0f;
    s.color = Colors::Of({0.78f, 0.7f, 0.56f, 0.0f}, {0.76f, 0.69f, 0.57f, 0.5f}, {0.78f, 0.72f, 0.62f, 0.0f},
                         0.25f);
    s.sprite = ParticleSprite::Smoke;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings Splash() {
    ParticleSettings s = OneShot({{0.0f, 26}}, 0.1f);
    s.maxParticles = 26;
    s.shape = EmitterShape::Ring;
    s.shapeRadius = 0.25f;
    s.radialSpeed = 1.0f;
    // Ignoring drag, a droplet sent straight up at 4.5 peaks about 1.03 high after 0.46 seconds
    // and fades out before it is back down; one at 2.5 reaches about 0.32.
    s.speedMin = 2.5f;
    s.speedMax = 4.5f;
    s.spread = 20.0f;
    s.gravity = {0.0f, -9.8f, 0.0f};
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.8f;
    s.size = Sizes::Of(0.1f, 0.16f, 0.08f);
    s.color = Colors::Of({0.85f, 0.93f, 1.0f, 0.9f}, {0.8f, 0.9f, 1.0f, 0.75f}, {0.75f, 0.88f, 1.0f, 0.0f});
    s.sprite = ParticleSprite::SoftDot;
    s.blend = ParticleBlend::Alpha;
    return s;
}

ParticleSettings LevelUpBurst() {
    // The first 40 stars live at least a second, so they are still there when the other 20 arrive
    // and the cap must hold all 60. The last can end at 1.85 seconds, inside the 2.0 the effect's
    // object is given.
    ParticleSettings s = OneShot({{0.0f, 40}, {0.25f, 20}}, 0.3f);
    s.maxParticles = 60;
    s.shape = EmitterShape::Ring;
    s.shapeRadius = 0.7f;
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.spread = 30.0f;
    s.gravity = {0.0f, 0.6f, 0.0f};
    s.drag = 1.4f;
    s.lifetimeMin = 1.0f;
    s.lifetimeMax = 1.6f;
    s.size = Sizes::Of(0.2f, 0.3f, 0.0f, 0.3f);
    s.spinMin = -200.0f;
    s.spinMax = 200.0f;
    s.color = Colors::Of({1.0f, 1.0f, 0.8f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.2f, 0.0f});
    s.sprite = ParticleSprite::Star;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings PortalSwirl(glm::vec4 tint, float radius) {
    ParticleSettings s;
    s.maxParticles = 60;
    s.rate = 30.0f;
    s.worldSpace = false;
    s.shape = EmitterShape::Ring;
    s.shapeRadius = radius;
    // Negative, so motes move inwards. Without drag, one living 1.4 seconds covers the whole
    // radius and one living 1.2 about 86% of it, so none overshoots the centre. Keep the divisor
    // equal to lifetimeMax.
    s.radialSpeed = -radius / 1.4f;
    s.speedMin = s.speedMax = 0.0f;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 1.4f;
    s.size = Sizes::Of(0.1f, 0.22f, 0.05f);
    s.color =
        Colors::Of(WithAlpha(tint, 0.0f), glm::vec4(glm::mix(glm::vec3(tint), glm::vec3(1.0f), 0.4f), 0.9f),
                   WithAlpha(tint, 0.0f), 0.4f);
    s.sprite = ParticleSprite::SoftDot;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleSettings LandingPuff(glm::vec4 tint) {
    ParticleSettings s = OneShot({{0.0f, 16}}, 0.1f);
    s.maxParticles = 16;
    s.shape = EmitterShape::Ring;
    s.shapeRadius = 0.3f;
    // Far greater than the upward speed of at most 0.4, so the puff spreads flat along the ground.
    // Drag then slows it while the puffs keep growing.
    s.radialSpeed = 2.2f;
    s.speedMin = 0.1f;
    s.speedMax = 0.4f;
    s.spread = 10.0f;
    s.drag = 2.5f;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.8f;
    s.size = Sizes::Of(0.3f, 0.6f, 0.8f, 0.3f);
    s.spinMin = -40.0f;
    s.spinMax = 40.0f;
    s.color = Colors::Of(WithAlpha(tint, 0.0f), WithAlpha(tint, 0.45f), WithAlpha(tint, 0.0f), 0.2f);
    s.sprite = ParticleSprite::Smoke;
    s.blend = ParticleBlend::Alpha;
    return s;
}

} // namespace content::effects
