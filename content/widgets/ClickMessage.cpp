/*
 * Connects a button's click to a method looked up by name at the moment of the click. Awake
 * subscribes Fire and OnDestroy removes it again, both through the Button on the same object. That
 * button must exist before Awake runs, or nothing is subscribed.
 */
#include "content/widgets/ClickMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace content::widgets {

void ClickMessage::Awake() {
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.Subscribe(this, &ClickMessage::Fire);
}

void ClickMessage::OnDestroy() {
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.Unsubscribe(this, &ClickMessage::Fire);
}

void ClickMessage::Fire() {
    Component* receiver = target.get();
    // With no target the click does nothing, while an unknown method name logs a warning.
    if (!receiver) return;
    const MethodTable::Thunk* call = receiver->Methods().Find(method);
    if (!call) {
        Debug::LogWarning("ClickMessage on {}: {} has no method {}", gameObject()->name,
                          receiver->GetTypeName(), method);
        return;
    }
    (*call)(*receiver, argument);
}

ClickMessage* BindClick(GameObject* button, Component* target, const std::string& method, std::any argument) {
    auto* binding = button->AddComponent<ClickMessage>();
    // These may follow AddComponent because only Fire reads them.
    binding->target = target;
    binding->method = method;
    binding->argument = std::move(argument);
    return binding;
}

} // namespace content::widgets
