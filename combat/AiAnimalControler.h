// AiAnimalControler: sits on a hunted animal's death body; 3 s after it first runs it counts the
// kill for the running mission, adds the survival pay or, at the target, ends the mission.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class AiAnimalControler final : public engine::Behaviour {
    KES_COMPONENT(AiAnimalControler, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    engine::Routine ReportKill();
    engine::Routine RemoveBody();
    engine::Routine CompleteMission();
};
