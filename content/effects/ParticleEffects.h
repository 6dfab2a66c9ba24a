// The game's particle effects as emitter settings, and a helper that puts an emitter on an
// effect's object. Fire, the fireball and the blast, the statuses' bubbles, stars and silk, hit
// sparks, running dust, splashes, the level-up burst and the portals' swirl.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

#include <glm/glm.hpp>

#include <string>

namespace content::effects {

// A child object of `parent` named `name` at `at` (its local position) carrying one emitter.
engine::ParticleSystem* AddEmitter(engine::Transform* parent, const std::string& name,
                                   const engine::ParticleSettings& settings, glm::vec3 at = glm::vec3(0.0f));

// The fire attack around an animal: tongues of flame licking up from a ring about its body (kept
// thin in the middle so the animal shows through), embers drifting up, and flames left on the
// ground behind it as it runs. `tint` is the species' flame colour.
engine::ParticleSettings Flames(glm::vec4 tint, float ringRadius);
engine::ParticleSettings FlameGlow(glm::vec4 tint, float ringRadius);
engine::ParticleSettings Embers(glm::vec4 tint);
engine::ParticleSettings FireTrail(glm::vec4 tint);
// A ball of fire (the fireball, the bomb in flight): a bright churning core and a short tail.
engine::ParticleSettings FireballCore(float radius);
engine::ParticleSettings FireballTail(float radius);
// An explosion: a flash of fire, flying sparks, and smoke rolling up after; one-shots.
engine::ParticleSettings BlastFire(float radius);
engine::ParticleSettings BlastFlash(float radius);
engine::ParticleSettings BlastSparks(float radius);
engine::ParticleSettings BlastSmoke(float radius);
// Statuses on a creature.
engine::ParticleSettings PoisonBubbles();
engine::ParticleSettings PoisonMist();
engine::ParticleSettings StunStars();
engine::ParticleSettings WebStrands();
engine::ParticleSettings SilenceMotes();
// A spray of sparks where a hit lands (one-shot).
engine::ParticleSettings HitSparks();
// Dust kicked up behind a runner's feet, by distance run.
engine::ParticleSettings RunDust();
// A ring of droplets where something enters water (one-shot).
engine::ParticleSettings Splash();
// A burst of stars rising around the player (one-shot).
engine::ParticleSettings LevelUpBurst();
// Motes drawn in a spiral through a portal's ring.
engine::ParticleSettings PortalSwirl(glm::vec4 tint, float radius);
// A soft ground puff where something lands or is summoned (one-shot).
engine::ParticleSettings LandingPuff(glm::vec4 tint);

} // namespace content::effects
