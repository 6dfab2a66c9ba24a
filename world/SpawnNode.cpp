#include "world/SpawnNode.h"

#include "engine/runtime/Objects.h"
#include "world/ClearView.h"
#include "world/QuorlPool.h"

#include <glm/glm.hpp>

#include <algorithm>

using namespace engine;

namespace Quorl::Utility {

void SpawnNode::RegisterMethods(MethodTable& table) {
    table.Add("CheckNode", &SpawnNode::CheckNode);
}

void SpawnNode::Start() {
    SpawnNodeParent = gameObject();
    ObjectPool = GameObject::Find("(Quorl) Object Pool");
}

void SpawnNode::Initialize() {
    // A node taken from the pool again starts one fresh periodic check, not a second one.
    CancelInvoke("CheckNode");
    InvokeRepeating("CheckNode", UpdateFrequency, UpdateFrequency);
}

void SpawnNode::CheckNode() {
    GameObject* holder = ChildrenHolder.get();
    Transform* holderTransform = holder ? holder->transform() : nullptr;
    CurrentChildren = holderTransform ? holderTransform->childCount() : 0;
    if (GameObject* player = Player.get())
        Distance = glm::distance(transform()->position(), player->transform()->position());
    if (CurrentChildren <= 0) {
        // A node waiting in the pool checks nothing; it starts again when handed out.
        CancelInvoke("CheckNode");
        if (UsingObjectPooling)
            QuorlPool::Despawn(gameObject());
        else
            Destroy(gameObject());
    }
    if (!holder) return;
    // The group is shown and hidden only out of the player's clear view, so it never pops in or out
    // in sight; a change put off here happens at a later check.
    auto inSight = [&] {
        const ClearView view = ClearView::Current();
        if (!view.valid()) return false;
        const Vector3 centre = transform()->position();
        float reach = 0.0f;
        for (int i = 0; i < holderTransform->childCount(); ++i)
            reach = std::max(reach, glm::distance(centre, holderTransform->GetChild(i)->position()));
        return view.Sees(centre, reach + ClearView::kBodyRadius);
    };
    const bool show = Distance < float(deactivateDistance) && !holder->activeSelf();
    const bool hide =
        float(deactivateDistance) <= Distance && Distance < float(despawnDistance) && holder->activeSelf();
    if ((show || hide) && inSight()) return;
    if (show) {
        for (int i = 0; i < holderTransform->childCount(); ++i)
            holderTransform->GetChild(i)->gameObject()->SetActive(true);
        holder->SetActive(true);
    }
    if (hide) {
        for (int i = 0; i < holderTransform->childCount(); ++i)
            holderTransform->GetChild(i)->gameObject()->SetActive(false);
        holder->SetActive(false);
    }
}

} // namespace Quorl::Utility
