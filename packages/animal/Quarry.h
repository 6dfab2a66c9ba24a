// Quarry: an animal the player's animal hunts, as the controller sees it. A bite that lands on one
// that has not noticed the hunter is an ambush and deals more; the controller never needs to know
// how the animal behaves.
#pragma once

namespace animal {

class Quarry {
public:
    virtual ~Quarry() = default;
    // Whether it has noticed the hunter (flees, fights, or was struck).
    virtual bool HasNoticed() const = 0;
};

} // namespace animal
