/*
 * Finds the placement receivers among an object's components and tells them in order.
 */
#include "world/Placement.h"

#include "engine/core/Component.h"

#include <vector>

namespace Quorl::Utility {

void PlacementReceiver::Notify(engine::GameObject* object, const Placement& placement) {
    if (!object) return;
    // Collected before any call, so an OnPlaced that adds components cannot disturb this walk.
    std::vector<PlacementReceiver*> receivers;
    for (const auto& component : object->components())
        if (auto* r = dynamic_cast<PlacementReceiver*>(component.get())) receivers.push_back(r);
    for (PlacementReceiver* r : receivers)
        r->OnPlaced(placement);
}

} // namespace Quorl::Utility
