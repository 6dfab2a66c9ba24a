// ClickMessage: a layout binding that calls a method by name, with one argument, on a target
// component when the button on its object is clicked (browse arrows, tab buttons, skill buttons).
// The target reference is remapped like any other when the screen template is copied.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <any>
#include <string>

namespace content::widgets {

class ClickMessage final : public engine::Behaviour {
    KES_COMPONENT(ClickMessage, engine::Behaviour)
public:
    engine::Ref<engine::Component> target;
    std::string method;
    std::any argument; // empty for a method without a parameter

    void Awake() override;
    void OnDestroy() override;
    void Fire();
};

// Binds `button`'s click to `target.method(argument)`.
ClickMessage* BindClick(engine::GameObject* button, engine::Component* target, const std::string& method,
                        std::any argument = {});

} // namespace content::widgets
