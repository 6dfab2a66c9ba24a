// Image: a named sprite, or a flat colour when it has none, optionally filled partway (bars, timers).
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image final : public Graphic {
    KES_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Name of the sprite the renderer draws; empty draws `color` flat.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Edge the fill starts from: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
