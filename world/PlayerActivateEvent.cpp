/*
 * Finds an event object with a short ray along the object's forward axis, and uses that ray both
 * for the prompt and for activation. Update polls the key and refreshes showUi, which OnGUI reads.
 */
#include "world/PlayerActivateEvent.h"

#include "combat/GlobalConditionC.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"

using namespace engine;

void PlayerActivateEvent::RegisterMethods(MethodTable& table) {
    table.Add("ActivateEvent", &PlayerActivateEvent::ActivateEvent);
}

void PlayerActivateEvent::Start() {
    if (!player) player = transform()->root();
}

GameObject* PlayerActivateEvent::EventInFront() const {
    RaycastHit hit;
    if (!Physics::Raycast(transform()->position(), transform()->forward(), &hit, checkDistance))
        return nullptr;
    GameObject* target = hit.gameObject();
    // The tag must be on the hit object itself, though the activator may sit on a parent.
    return target && target->CompareTag("TriggerEvent") ? target : nullptr;
}

void PlayerActivateEvent::Update() {
    if (GlobalConditionC::freezeAll) return;
    if (Input::GetKeyDown(triggerKey)) ActivateEvent();
    // Cast again after a possible activation, so the prompt reflects what the event left in place.
    showUi = EventInFront() != nullptr;
}

void PlayerActivateEvent::ActivateEvent() {
    GameObject* target = EventInFront();
    if (!target) return;
    auto* event = target->GetComponent<rpg::EventActivator>();
    if (!event) event = target->GetComponentInParent<rpg::EventActivator>();
    if (event) event->Activate();
}

void PlayerActivateEvent::OnGUI() {
    // Update leaves showUi unchanged during a freeze, so the freeze is tested here too.
    if (!showUi || GlobalConditionC::freezeAll) return;
    GUI::Label(Rect(float(Screen::width() / 2 - 50), float(Screen::height() - 65), 100.0f, 50.0f),
               "[" + triggerKey + "] Check", textStyle);
}
