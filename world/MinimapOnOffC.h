// MinimapOnOffC: the "m" key switches the minimap camera on and off.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MinimapOnOffC final : public engine::Behaviour {
    KES_COMPONENT(MinimapOnOffC, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::GameObject> minimapCam;

    void Update() override;
    void OnOffCamera();
};
