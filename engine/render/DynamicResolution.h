// DynamicResolution: picks the 3D scene's render scale each frame. With a fixed setting it is that
// setting; on "auto" it follows the measured frame time toward the quality level's target, within
// the level's bounds, in steps of 5 % so the scene's targets are not remade every frame. Below full
// scale the scene costs one more full-screen pass (stretching it over the window), so a reduced
// scale that is no faster than full scale was gives way to full scale again, which it then keeps
// for a while before it tries to go lower.
#pragma once

namespace engine {

class DynamicResolution {
public:
    // The scale to draw this frame with, given how long the last frame took (seconds; 0 when unknown).
    float Next(float lastFrameSeconds);
    float scale() const { return scale_; }
    void Reset() { started_ = false; }

    // How long full scale is kept after a reduced scale did not beat it (seconds of frames).
    static constexpr float kHoldFull = 10.0f;

private:
    bool started_ = false;
    int level_ = -1;
    float scale_ = 1.0f;
    float average_ = 0.0f; // smoothed frame time
    float sinceChange_ = 0.0f;
    float fullFrame_ = 0.0f; // the smoothed frame time last measured at full scale (0: unknown)
    float holdFull_ = 0.0f;  // seconds left before full scale may be left again
};

} // namespace engine
