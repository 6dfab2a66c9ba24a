// AudioSystem: the engine's sound subsystem. It opens the sound device (or is given one), installs
// the OpenAL backend for every AudioSource, and after each frame puts the listener on the main
// camera. Without a device it installs nothing and sources keep their state silently.
#pragma once

#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/runtime/Subsystem.h"

#include <memory>

namespace engine {

class AudioSystem final : public Subsystem {
public:
    // Opens the default device; no device is no error (the game simply stays silent).
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<OpenAlDevice> device);
    ~AudioSystem() override;

    bool hasDevice() const { return device_ != nullptr; }
    OpenAlDevice* device() { return device_.get(); }
    OpenAlBackend* backend() { return backend_.get(); }

    void FrameEnd() override;
    // The whole mix's gain: 1, and 0.25 while the window is out of focus.
    float listenerGain() const { return gain_; }
    static constexpr float kUnfocusedGain = 0.25f;

private:
    void Install();
    std::unique_ptr<OpenAlDevice> device_;
    std::unique_ptr<OpenAlBackend> backend_;
    float gain_ = 1.0f;
};

} // namespace engine
