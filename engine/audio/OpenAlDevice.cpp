/*
 * Opens an OpenAL device together with its context and owns both until destruction. The two
 * factories share one pattern: open the device, create the context, close the device again if that
 * fails, and only then build the owning object and make its context current. Failures come back as
 * null, with a reason if the caller passed a string for it. A loopback device also keeps the
 * render function, through which RenderSamples pulls the mix into memory.
 */
#include "engine/audio/OpenAlDevice.h"

#include "engine/platform/Debug.h"
#include "engine/platform/StderrCapture.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

namespace engine {

namespace {

// The sound drivers under OpenAL (ALSA, PulseAudio) print their own complaints on stderr when there
// is no sound card; they go to the log file at debug level instead, line by line.
void LogDriverOutput(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Empty lines are skipped, and a last line without a newline is still logged: "a\n\nb"
        // gives two entries, "a" and "b".
        if (end > start) Debug::LogDebug("audio driver: " + text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault(std::string* error) {
    // The capture spans both the open and the context creation, and is finished before the early
    // returns so that the output of a failed attempt is logged too.
    StderrCapture capture;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    LogDriverOutput(capture.Finish());
    if (!device) {
        if (error) *error = "no audio output device";
        return nullptr;
    }
    if (!context) {
        // No OpenAlDevice owns the handle yet, so it has to be closed by hand.
        alcCloseDevice(device);
        if (error) *error = "the audio device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    d->device_ = device;
    d->context_ = context;
    ALCint frequency = 0;
    // The default device picks its own mixing rate, so it is read back rather than requested.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    d->frequency_ = frequency;
    d->MakeCurrent();
    return d;
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int frequency, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return nullptr;
    };
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL plays through Web Audio only; the silent loopback device is the desktop's.
    (void)frequency;
    return fail("OpenAL has no loopback device in the browser");
#else
    // Extension and entry points are queried with a null device because no device is open yet.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("OpenAL has no loopback device");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return fail("OpenAL has no loopback device");
    ALCdevice* device = open(nullptr);
    if (!device) return fail("cannot open an OpenAL loopback device");
    // Pairs of key and value, ended by 0. Stereo and 16-bit must match the buffer that
    // RenderSamples allocates.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return fail("the loopback device refused a context");
    }
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice());
    d->device_ = device;
    d->context_ = context;
    d->loopback_ = true;
    d->frequency_ = frequency;
    // The header declares the pointer with plain types, which keeps the OpenAL headers out of it.
    d->render_ = reinterpret_cast<void (*)(void*, void*, int)>(render);
    d->MakeCurrent();
    return d;
#endif
}

OpenAlDevice::~OpenAlDevice() {
    // A context must not be current when it is destroyed, and its device can close only after it
    // is gone. Another device's current context is left alone.
    if (alcGetCurrentContext() == static_cast<ALCcontext*>(context_)) alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlDevice::MakeCurrent() {
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
}

std::vector<int16_t> OpenAlDevice::RenderSamples(int frames) {
    // Two samples per frame: 480 frames give 960 values. A count of zero or less gives an empty
    // result, and a device that is not loopback gives zeros, which is silence.
    std::vector<int16_t> out(size_t(frames > 0 ? frames : 0) * 2);
    if (loopback_ && render_ && frames > 0) render_(device_, out.data(), frames);
    return out;
}

} // namespace engine
