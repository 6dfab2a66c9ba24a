// PopulationSetup: puts a population system into a scene from the designer's data: the settings
// of population.json for that scene, its biomes over the terrain's ground layers, and the shared
// records (one per record name for the whole run, so their counters are shared across biomes).
#pragma once

#include "content/PopulationData.h"
#include "world/QuorlObject.h"
#include "world/QuorlSystem.h"

#include <string>

namespace engine {
class Camera;
}

namespace content {

class PopulationSetup {
public:
    // The run's record of that name, made from the data on first use (its template looked up
    // again on each call); null when there is none.
    static Quorl::Utility::QuorlObject* Record(const PopulationData::Record& data);

    // A "Quorl System" object carrying a QuorlSystem with the population of `scene`, hitting the
    // ground on `groundLayerMask` and kept off other groups on `animalLayerMask`; the player is set
    // by the caller. The scene's sight goes with its radii: the fog and `camera`'s draw distance are
    // set from the same settings. Null, with an error logged, when the data has no population for
    // the scene.
    static Quorl::QuorlSystem* Build(const std::string& scene, int groundLayerMask, int animalLayerMask,
                                     const PopulationData& data, engine::Camera* camera);

    // Gives the live system of `scene` the data's settings and the records their new values (the
    // counts it has placed stay); false when the scene has no population in the data.
    static bool Retune(Quorl::QuorlSystem& system, const std::string& scene, const PopulationData& data);
};

} // namespace content
