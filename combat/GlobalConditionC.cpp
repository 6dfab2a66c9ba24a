/*
 * Compares one slot of the shared eventVar array with a threshold and, once the slot reaches it,
 * acts on a target object. Start and Update just decide when CheckCondition runs; it can also be
 * called by its registered name. passed_ is set together with destroyWhenPass, so without that
 * option a keepUpdate condition acts again on each frame it holds.
 */
#include "combat/GlobalConditionC.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"

using namespace engine;

void GlobalConditionC::RegisterMethods(MethodTable& table) {
    table.Add("CheckCondition", &GlobalConditionC::CheckCondition);
}

void GlobalConditionC::Start() {
    if (checkFromStart) CheckCondition();
}

void GlobalConditionC::Update() {
    if (keepUpdate && !passed_) CheckCondition();
}

void GlobalConditionC::CheckCondition() {
    if (eventId < 0 || eventId >= kEventCount) {
        Debug::LogWarning("GlobalConditionC {}: event id {} is outside 0..{}", gameObject()->name, eventId,
                          kEventCount - 1);
        return;
    }
    // The threshold is inclusive: with the default conditionValue of 1, a slot at 1 passes and one
    // at 0 does not.
    if (eventVar[size_t(eventId)] < conditionValue) return;
    switch (eventAction) {
    case EvAction::Spawn:
        if (targetObject) {
            GameObject* copy =
                Instantiate(targetObject.get(), transform()->position(), transform()->rotation());
            // The message goes to the new copy, not to the template.
            if (copy && !sendMsgTo.empty()) copy->SendMessage(sendMsgTo);
        } else {
            Debug::LogWarning("GlobalConditionC {}: nothing to spawn", gameObject()->name);
        }
        break;
    case EvAction::Enable:
        if (targetObject) {
            targetObject->SetActive(true);
            if (!sendMsgTo.empty()) targetObject->SendMessage(sendMsgTo);
        }
        break;
    case EvAction::Delete:
        if (targetObject) Destroy(targetObject.get());
        break;
    case EvAction::None:
        if (targetObject && !sendMsgTo.empty()) targetObject->SendMessage(sendMsgTo);
        break;
    }
    if (destroyWhenPass) {
        passed_ = true;
        Destroy(gameObject());
    }
}
