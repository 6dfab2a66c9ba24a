// DynamicResolution: picks the 3D scene's render scale each frame. With a fixed setting it is that
// setting; on "auto" it follows the measured frame time toward the quality level's target, within
// the level's bounds, in steps of 5 % so the scene's targets are not remade every frame.
#pragma once

namespace engine {

class DynamicResolution {
public:
    // The scale to draw this frame with, given how long the last frame took (seconds; 0 when unknown).
    float Next(float lastFrameSeconds);
    float scale() const { return scale_; }
    void Reset() { started_ = false; }

private:
    bool started_ = false;
    int level_ = -1;
    float scale_ = 1.0f;
    float average_ = 0.0f; // smoothed frame time
    float sinceChange_ = 0.0f;
};

} // namespace engine
