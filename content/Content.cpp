#include "content/Content.h"

#include "engine/core/Tags.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
    engine::LayerMask::SetLayerName(8, "Ground");
    engine::LayerMask::SetLayerName(9, "Animal");
    engine::LayerMask::SetLayerName(10, "PlayerCharacter");
    RegisterSplashScene(engine);
    RegisterMainMenuScene(engine);
}

} // namespace content
