#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending in log space makes doubling one side and halving the other cancel out.
    float logWidth = std::log2(float(Screen::width()) / referenceResolution.x);
    float logHeight = std::log2(float(Screen::height()) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float base = std::exp2(logWidth + (logHeight - logWidth) * match);
    // The player's UI scale grows the layout only as far as the reference layout still fits the
    // screen, so a panel never runs off it; shrinking is always allowed.
    const float user = Screen::uiScale();
    if (user <= 1.0f) return base * user;
    const float fit = std::min(float(Screen::width()) / referenceResolution.x,
                               float(Screen::height()) / referenceResolution.y);
    return std::max(base, std::min(base * user, fit));
}

} // namespace engine
