// Emitters under a manual clock: how many particles live and for how long, bursts across cycles,
// trails by distance, the end of an effect with its cause, the pool's reuse, and the quads the
// batcher makes (one run per material, sorted where blending needs it, culled by layer and view).
#include "engine/particles/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleBatcher.h"
#include "engine/runtime/Objects.h"
#include "tests/engine/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::test {
namespace {

// Fixture for emitter tests. Emitters are built fully configured and already playing, and time
// moves only through Frames or Seconds, so expected counts can be worked out by hand.
class Particles : public EngineTest {
protected:
    // Takes the settings by value and moves them in, so a test can build several emitters from one
    // ParticleSettings. The position is set before the component is added, and the settings before
    // Play, so emission begins with both in place.
    ParticleSystem* MakeEmitter(const std::string& name, ParticleSettings s, glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<ParticleSystem>();
        p->settings = std::move(s);
        p->Play();
        return p;
    }
    // Steps of exactly 0.1 s: rates and lifetimes come out in whole particles.
    void Seconds(float seconds) { Frames(int(std::lround(seconds * 10.0f)), 0.1); }
};

// Minimum and maximum are equal for lifetime and speed, which leaves no random spread in either. A
// rate of 0 leaves bursts or distance as the only source of particles.
ParticleSettings Steady(float rate, float lifetime) {
    ParticleSettings s;
    s.maxParticles = 100;
    s.rate = rate;
    s.lifetimeMin = s.lifetimeMax = lifetime;
    s.speedMin = s.speedMax = 0.0f;
    return s;
}

TEST_F(Particles, CountFollowsRateAndLifetimeAndStopsWithTheEmitter) {
    ParticleSystem* p = MakeEmitter("Smoke", Steady(10.0f, 1.0f));
    // Five steps at 10 per second make one particle each, and none has reached its one second yet.
    Seconds(0.5f);
    EXPECT_EQ(p->particleCount(), 5);
    Seconds(2.0f);
    EXPECT_EQ(p->particleCount(), 10) << "a particle lives one second, ten are made a second";
    p->Stop();
    // Half a second after the stop, the older half of the ten has expired.
    Seconds(0.5f);
    EXPECT_EQ(p->particleCount(), 5) << "after stopping, the live ones live out their lives";
    // 1.1 s after the stop in total, one step more than the longest remaining life.
    Seconds(0.6f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());
}

TEST_F(Particles, BurstsFireOncePerCycleAndAOneShotStopsAfterItsCycle) {
    struct Case {
        bool looping;
        float seconds;
        int expected;
    };
    // 2.55 s ends after the third cycle's second burst at 2.5 s and before a fourth cycle at 3.0
    // s. Looping gives 3 * (3 + 1) = 12, one cycle gives 4. The 10 s lifetime keeps every particle
    // alive, so the live count equals the number emitted.
    for (const Case c : {Case{true, 2.55f, 3 * 4}, Case{false, 2.55f, 4}}) {
        ParticleSettings s = Steady(0.0f, 10.0f);
        s.duration = 1.0f;
        s.looping = c.looping;
        s.bursts = {{0.0f, 3}, {0.5f, 1}};
        ParticleSystem* p = MakeEmitter("Burst", s);
        Seconds(c.seconds);
        EXPECT_EQ(p->particleCount(), c.expected) << (c.looping ? "looping" : "one-shot");
        EXPECT_EQ(p->isEmitting(), c.looping);
        Destroy(p->gameObject());
        // The frame lets the destruction take effect before the next case builds its emitter.
        Frames(1);
    }
}

TEST_F(Particles, TrailEmitsByDistanceAlongThePathTaken) {
    ParticleSettings s = Steady(0.0f, 10.0f);
    s.ratePerMetre = 2.0f;
    ParticleSystem* p = MakeEmitter("Trail", s);
    // A frame at the origin first, so the jump to x = 5 counts as distance travelled: 5 m * 2 per
    // metre = 10 particles.
    Frames(1, 0.1);
    p->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    Frames(1, 0.1);
    ASSERT_EQ(p->particleCount(), 10);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < p->particleCount(); ++i) {
        lo = std::min(lo, p->pool().position[size_t(i)].x);
        hi = std::max(hi, p->pool().position[size_t(i)].x);
    }
    EXPECT_LT(lo, 1.0f);
    EXPECT_GT(hi, 4.0f) << "spread over the five metres, not in one clump where the emitter stopped";
}

TEST_F(Particles, GravityAndDragMoveParticlesAndTimeScaleZeroFreezesThem) {
    ParticleSettings s = Steady(0.0f, 10.0f);
    s.looping = false;
    s.bursts = {{0.0f, 1}};
    s.gravity = {0.0f, -10.0f, 0.0f};
    ParticleSystem* p = MakeEmitter("Ember", s, {0.0f, 100.0f, 0.0f});
    Seconds(1.0f);
    ASSERT_EQ(p->particleCount(), 1);
    const float y = p->pool().position[0].y;
    // Free fall over 1 s at 10 m/s² is 5 m, so y ends near 95. The bounds leave room for the error
    // of 0.1 s steps.
    EXPECT_LT(y, 96.0f);
    EXPECT_GT(y, 93.0f);
    // Frames still tick at scale zero, so the exact comparison below shows that they neither move
    // nor age the particle.
    Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(p->pool().position[0].y, y);
    EXPECT_EQ(p->particleCount(), 1);
    Time::SetTimeScale(1.0f);
}

TEST_F(Particles, EffectEndsWithItsCause) {
    // Deactivated (the attack that carried it ended): every particle goes at once.
    ParticleSystem* fire = MakeEmitter("Fire", Steady(30.0f, 2.0f));
    Seconds(0.5f);
    ASSERT_GT(fire->particleCount(), 0);
    EXPECT_EQ(ParticleSystem::LiveParticleCount(), fire->particleCount());
    // No frame runs before the checks, so the particles must be cleared within the SetActive call
    // itself.
    fire->gameObject()->SetActive(false);
    EXPECT_EQ(fire->particleCount(), 0);
    EXPECT_EQ(ParticleSystem::LiveParticleCount(), 0);
    // Active again (the next attack), it starts afresh.
    fire->gameObject()->SetActive(true);
    Seconds(0.5f);
    EXPECT_GT(fire->particleCount(), 0);

    // Destroyed with its object: gone from the emitters that are drawn.
    GameObject* holder = fire->gameObject();
    Destroy(holder);
    Frames(1);
    for (ParticleSystem* s : ParticleSystem::all())
        EXPECT_NE(s->gameObject(), holder);

    // A one-shot that tidies itself away once its last particle is gone.
    ParticleSettings s = Steady(0.0f, 0.5f);
    s.looping = false;
    s.duration = 0.2f;
    s.bursts = {{0.0f, 8}};
    ParticleSystem* blast = MakeEmitter("Blast", s);
    blast->stopAction = ParticleSystem::StopAction::Destroy;
    // A raw pointer could not tell that the object is gone; the Ref turns false once it is
    // destroyed.
    Ref<GameObject> blastObject(blast->gameObject());
    // At 0.3 s the 0.2 s cycle is over, but the particles live 0.5 s, so the object must still
    // exist. By 0.7 s they have expired and it must be gone.
    Seconds(0.3f);
    EXPECT_TRUE(blastObject);
    Seconds(0.4f);
    EXPECT_FALSE(blastObject);
}

TEST_F(Particles, PoolIsSizedOnceAndReusedWhileParticlesChurn) {
    // 200 per second * 0.25 s would keep 50 alive, above the cap of 40, so the pool stays full
    // while particles are replaced.
    ParticleSettings s = Steady(200.0f, 0.25f);
    s.maxParticles = 40;
    ParticleSystem* p = MakeEmitter("Churn", s);
    ParticleBatcher batcher;
    ParticleView view;
    view.eye = {0, 0, -10};
    view.viewProjection = glm::perspective(1.0f, 1.5f, 0.1f, 100.0f) *
                          glm::lookAt(view.eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    // Warm-up: the pool fills and the first Build grows the vertex buffer before its capacity is
    // noted.
    Seconds(1.0f);
    batcher.Build(ParticleSystem::all(), view);
    const auto vertexCapacity = batcher.vertices().capacity();
    // 200 frames of 1/60 s cover about 13 particle lifetimes, with the same batcher rebuilt each
    // time, so any regrowth would show.
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        batcher.Build(ParticleSystem::all(), view);
    }
    EXPECT_EQ(p->particleCount(), 40) << "capped by the pool: 50 would live";
    EXPECT_EQ(p->pool().allocations(), 1);
    EXPECT_EQ(batcher.vertices().capacity(), vertexCapacity);
    // A copy of the emitter (a template instantiated) takes the settings, never the particles.
    auto* copy = Instantiate(p->gameObject())->GetComponent<ParticleSystem>();
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_EQ(copy->settings.maxParticles, 40);
}

TEST_F(Particles, BatchesOneRunPerMaterialAlphaSortedFarToNear) {
    ParticleSettings smoke = Steady(0.0f, 10.0f);
    smoke.shape = EmitterShape::Sphere;
    // With this radius SmokeA spans z -3 to 3 and SmokeB 3 to 9. SmokeB is farther but created
    // later, so neither creation order nor sorting whole emitters would pass the depth check.
    smoke.shapeRadius = 3.0f;
    smoke.bursts = {{0.0f, 20}};
    smoke.soft = false;
    ParticleSettings fire = smoke;
    fire.blend = ParticleBlend::Additive;
    MakeEmitter("SmokeA", smoke, {-2, 0, 0});
    MakeEmitter("SmokeB", smoke, {2, 0, 6});
    MakeEmitter("Fire", fire, {0, 0, 3});
    ParticleSystem* hidden = MakeEmitter("Hidden", fire);
    hidden->gameObject()->SetLayer(5);
    // The eye sits at z = -10 looking along +z, so this emitter lies 30 units behind it, far more
    // than its radius.
    MakeEmitter("Behind", smoke, {0, 0, -40});
    Frames(1);

    ParticleView view;
    view.eye = {0, 1, -10};
    view.forward = {0, 0, 1};
    view.viewProjection = glm::perspective(1.0f, 1.5f, 0.1f, 100.0f) *
                          glm::lookAt(view.eye, view.eye + view.forward, glm::vec3(0, 1, 0));
    // Clears only bit 5, the layer given to the hidden emitter.
    view.layerMask = ~(1u << 5);
    ParticleBatcher batcher;
    batcher.Build(ParticleSystem::all(), view);
    ASSERT_EQ(batcher.batches().size(), 2u);
    const ParticleBatch alpha = batcher.batches()[0], additive = batcher.batches()[1];
    EXPECT_EQ(alpha.blend, ParticleBlend::Alpha);
    EXPECT_EQ(alpha.quads, 40) << "both smoke emitters in one run; the one behind the eye culled";
    EXPECT_EQ(additive.blend, ParticleBlend::Additive);
    EXPECT_EQ(additive.quads, 20) << "the emitter on a layer the camera does not see is left out";
    float last = 1e9f;
    for (int q = 0; q < alpha.quads; ++q) {
        glm::vec3 c(0.0f);
        // Each quad is four consecutive vertices, and the mean of its corners is the particle's
        // centre.
        for (int k = 0; k < 4; ++k)
            c += batcher.vertices()[size_t(alpha.firstVertex + q * 4 + k)].position * 0.25f;
        const float depth = glm::dot(c - view.eye, view.forward);
        // Depth may not grow from one quad to the next; the tolerance absorbs rounding in the
        // averaged corners.
        EXPECT_LE(depth, last + 1e-4f) << "quad " << q;
        last = depth;
    }
}

} // namespace
} // namespace engine::test
