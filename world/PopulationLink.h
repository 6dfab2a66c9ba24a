// PopulationLink: what the population system's helpers reach it through: the ground probe reads
// the layers its ray strikes, and the wildlife, creature and NPC spawners have it make one spawn
// attempt. The system implements it and registers itself while it is the last one started; the
// helpers know no system, only this.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "world/SpawnKind.h"

namespace Quorl::Utility {

class PopulationLink {
public:
    virtual ~PopulationLink() = default;

    // The live system, or null.
    static PopulationLink* Current() { return dynamic_cast<PopulationLink*>(current_.get()); }

    // The layers the ground probe's ray strikes.
    virtual int GroundLayerMask() const = 0;
    // One attempt of `kind` in biome `biome` at the candidate point of the cycle under way; nothing
    // when there is no such biome.
    virtual void AttemptSpawn(const SpawnKind& kind, int biome) = 0;

protected:
    // The implementing object registers itself; the link reads as null once that object is gone.
    static void Register(engine::Object* system) { current_ = system; }

private:
    static inline engine::Ref<engine::Object> current_;
};

} // namespace Quorl::Utility
