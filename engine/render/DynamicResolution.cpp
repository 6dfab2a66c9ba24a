#include "engine/render/DynamicResolution.h"

#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Snap(float s) {
    return std::round(s * 20.0f) / 20.0f;
}
} // namespace

float DynamicResolution::Next(float frame) {
    const QualityLevel& q = QualitySettings::current();
    const float fixed = QualitySettings::renderScaleSetting();
    if (fixed > 0.0f) {
        started_ = false;
        return scale_ = fixed;
    }
    const float lowest = std::max(QualitySettings::kMinRenderScale, q.minRenderScale);
    if (!started_ || level_ != QualitySettings::GetQualityLevel()) {
        started_ = true;
        level_ = QualitySettings::GetQualityLevel();
        scale_ = std::clamp(q.renderScale, lowest, 1.0f);
        average_ = q.frameTimeTarget;
        sinceChange_ = 0.0f;
        fullFrame_ = 0.0f;
        holdFull_ = 0.0f;
        return scale_;
    }
    if (!(frame > 0.0f) || frame > 1.0f) return scale_; // a hitch (a load) says nothing of the pixels
    average_ += (frame - average_) * 0.1f;
    sinceChange_ += frame;
    holdFull_ = std::max(0.0f, holdFull_ - frame);
    // Decide twice a second, on the smoothed time: the pixel count follows the scale squared.
    if (sinceChange_ < 0.5f) return scale_;
    sinceChange_ = 0.0f;
    const float target = q.frameTimeTarget;
    if (scale_ >= 1.0f) fullFrame_ = average_;
    float next = scale_;
    if (scale_ < 1.0f && fullFrame_ > 0.0f && average_ >= fullFrame_ * 0.95f) {
        // Scaled down, the frame is hardly faster than at full scale: the stretch costs what the
        // pixels save. Full scale, and stay there a while.
        next = 1.0f;
        holdFull_ = kHoldFull;
    } else if (average_ > target * 1.05f) {
        if (scale_ < 1.0f || holdFull_ <= 0.0f) {
            next = Snap(std::min(scale_ - 0.05f, scale_ * std::sqrt(target / average_)));
            // Leaving full scale adds the stretch: step far enough for the pixels saved to show.
            if (scale_ >= 1.0f) next = std::min(next, 0.85f);
        }
    } else if (average_ < target * 0.75f) {
        // Far below the target (after a hitch pushed the scale down, say): straight up to the
        // scale that the pixel work allows, without overshooting it.
        next = Snap(std::max(scale_ + 0.05f, scale_ * std::sqrt(target * 0.9f / average_)));
        if (next >= 0.95f) next = 1.0f;
    } else if (scale_ < 1.0f && average_ <= target) {
        // Within the target: one step up if the frame would still fit even with all of its time
        // following the pixels, so a frame that fits at full scale gets back there.
        float up = Snap(scale_ + 0.05f);
        if (up >= 0.95f) up = 1.0f;
        if (average_ * (up / scale_) * (up / scale_) <= target) next = up;
    }
    next = std::clamp(next, lowest, 1.0f);
    if (next != scale_) {
        scale_ = next;
        average_ = target; // measure the new scale afresh
    }
    return scale_;
}

} // namespace engine
