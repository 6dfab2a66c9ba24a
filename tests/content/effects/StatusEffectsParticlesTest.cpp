// The shipped effects of the ailments are particles that live exactly as long as the ailment:
// emitting while it holds, every particle gone when it ends.
#include "content/arena/ArenaContent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

using StatusEffectsParticles = CombatFixture;

// Adds up the live particles of every ParticleSystem found from go downwards, skipping systems
// that are not visible. A hidden system that still holds particles therefore counts as zero here.
int ParticlesUnder(GameObject* go) {
    int n = 0;
    for (ParticleSystem* p : go->GetComponentsInChildren<ParticleSystem>())
        if (p->isVisible()) n += p->particleCount();
    return n;
}

TEST_F(StatusEffectsParticles, EachAilmentsParticlesEndWithIt) {
    struct Case {
        const char* what;
        int statId;
        // A pointer to member, so one loop can fill a different effect slot of StatusC in each
        // case.
        Ref<GameObject> StatusC::*effect;
        const std::string* templateName;
        float dur;
    } cases[] = {
        {"poison", 0, &StatusC::poisonEffect, &content::kPoisonBubbles, 2.0f},
        {"silence", 1, &StatusC::silenceEffect, &content::kSilenceMark, 1.5f},
        {"stun", 2, &StatusC::stunEffect, &content::kStunStars, 1.5f},
        {"web", 3, &StatusC::webbedUpEffect, &content::kWebStrands, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusC* s = Character();
        // The slot is filled before the ailment is applied.
        s->*c.effect = Resources::Load(*c.templateName);
        s->ApplyAbnormalStat(c.statId, c.dur);
        Seconds(0.5);
        EXPECT_GT(ParticlesUnder(s->gameObject()), 0);
        // With the 0.5 s above, poison is checked at 0.5 + 2.2 = 2.7 s, 0.7 s after its 2 s end.
        Seconds(c.dur + 0.2);
        EXPECT_EQ(ParticlesUnder(s->gameObject()), 0);
        // Counts across all systems, so it also catches particles the subtree count skips.
        EXPECT_EQ(ParticleSystem::LiveParticleCount(), 0) << "nothing left over anywhere";
        Destroy(s->gameObject());
        Frames(1);
    }
}

} // namespace
