// DontDestroyOnloadC: keeps its object (with its whole hierarchy) across scene loads.
#pragma once

#include "engine/core/Behaviour.h"

class DontDestroyOnloadC final : public engine::Behaviour {
    KES_COMPONENT(DontDestroyOnloadC, engine::Behaviour)
public:
    void Awake() override;
};
