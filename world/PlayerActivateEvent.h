// PlayerActivateEvent: press the check key ("e") in front of something tagged "TriggerEvent" to run
// its event; a prompt shows while such a thing is in reach.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/GUIStyle.h"
#include "packages/rpg/EventActivator.h"

#include <string>

class PlayerActivateEvent final : public engine::Behaviour {
    KES_COMPONENT(PlayerActivateEvent, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    std::string triggerKey = "e";
    float checkDistance = 1.5f;
    engine::Ref<engine::Transform> player;
    engine::GUIStyle textStyle;
    engine::Ref<rpg::EventActivator> activateEvent;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void ActivateEvent();

    bool promptShown() const { return showUi; }

private:
    // The event object in reach along the forward ray, or null.
    engine::GameObject* EventInFront() const;
    bool showUi = false;
};
