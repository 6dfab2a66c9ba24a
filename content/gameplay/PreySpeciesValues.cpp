/*
 * Carries a species' hunt values onto an animal's AI, and finds the species of a given animal
 * again through the name in its status.
 */
#include "content/gameplay/PreySpeciesValues.h"

#include "combat/StatusC.h"
#include "engine/core/GameObject.h"
#include "world/PreyAI.h"

namespace content {

void ApplyPreySpecies(PreyAI& p, const PreySpecies& s) {
    p.noticeStalkRadius = s.noticeStalk;
    p.noticeWalkRadius = s.noticeWalk;
    p.noticeRunRadius = s.noticeRun;
    p.stalkReaction = s.stalkReaction;
    p.sightRadius = s.sight;
    p.runSpeed = s.runSpeed;
    p.fleeTime = s.fleeTime;
    p.stamina = s.stamina;
    p.trotSpeed = s.trotSpeed;
    p.recovery = s.recovery;
    p.fierce = s.fierce;
    p.strikeDamage = s.strikeDamage;
    p.strikeDelay = s.strikeDelay;
}

// The result points into `hunt.prey`, so it holds only while that list is neither changed nor
// destroyed. With duplicate names the first wins.
const PreySpecies* SpeciesOf(const engine::GameObject& animal, const HuntData& hunt) {
    const auto* status = animal.GetComponent<StatusC>();
    if (!status) return nullptr;
    for (const PreySpecies& s : hunt.prey)
        if (s.name == status->characterName) return &s;
    return nullptr;
}

} // namespace content
