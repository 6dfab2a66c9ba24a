// Damageable: what the animal controller's attack lands on. A component that can be struck
// implements it; the controller finds it on the struck object and never needs to know its type.
#pragma once

#include <string>

namespace animal {

class Damageable {
public:
    virtual ~Damageable() = default;
    // Applies a hit of `amount` of element `element`; returns the text to show for it.
    virtual std::string TakeHit(int amount, int element) = 0;
};

} // namespace animal
