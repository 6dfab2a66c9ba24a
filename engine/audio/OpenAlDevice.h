// OpenAlDevice: an OpenAL Soft output device with its context: the default sound card, or a
// loopback device that renders into memory (tests, machines without sound).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenAlDevice {
public:
    // The default output; null (with the reason) when there is none.
    static std::unique_ptr<OpenAlDevice> OpenDefault(std::string* error);
    // A device that plays into RenderSamples, stereo 16-bit at `frequency`.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int frequency, std::string* error);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool isLoopback() const { return loopback_; }
    int frequency() const { return frequency_; }
    // Loopback only: mixes the next `frames` stereo frames of everything playing.
    std::vector<int16_t> RenderSamples(int frames);
    void MakeCurrent();

private:
    OpenAlDevice() = default;
    void* device_ = nullptr;
    void* context_ = nullptr;
    bool loopback_ = false;
    int frequency_ = 0;
    void (*render_)(void*, void*, int) = nullptr;
};

} // namespace engine
