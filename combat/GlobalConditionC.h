// GlobalConditionC: the game-wide flags and event variables that combat and scene events consult,
// and, per object, a condition on one event variable that spawns, enables or deletes a target.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "packages/rpg/GameConditions.h"

#include <array>
#include <string>

class GlobalConditionC final : public engine::Behaviour {
    KES_COMPONENT(GlobalConditionC, engine::Behaviour)
public:
    enum class EvAction { Spawn = 0, Enable = 1, Delete = 2, None = 3 };
    static constexpr int kEventCount = 20;

    static void RegisterMethods(engine::MethodTable& table);

    // The player and the holds live with the action-RPG components that set them; these name them.
    static inline engine::Ref<engine::GameObject>& mainPlayer = rpg::GameConditions::mainPlayer;
    static inline std::array<int, kEventCount> eventVar{};
    static inline bool& freezeAll = rpg::GameConditions::freezeAll;
    static inline bool& freezePlayer = rpg::GameConditions::freezePlayer;
    static inline bool& interacting = rpg::GameConditions::interacting;
    static inline bool& freezeCam = rpg::GameConditions::freezeCam;
    static inline int playerId = 0;

    int eventId = 1;
    int conditionValue = 1;
    engine::Ref<engine::GameObject> targetObject;
    EvAction eventAction = EvAction::Spawn;
    std::string sendMsgTo;
    bool keepUpdate = false;
    bool checkFromStart = true;
    bool destroyWhenPass = true;

    void Start() override;
    void Update() override;
    void CheckCondition();

private:
    bool passed_ = false;
};
