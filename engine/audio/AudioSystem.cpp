/*
 * Ties the sound device, the backend and the pointer sources play through into one lifetime.
 * FrameEnd then hands the backend the listener's gain and the camera's pose, or a pose at the
 * origin when no camera is tagged.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"

namespace engine {

AudioSystem::AudioSystem() {
    std::string why;
    device_ = OpenAlDevice::OpenDefault(&why);
    if (!device_) {
        Debug::Log("Sound is off: {}", why);
        return;
    }
    Install();
}

AudioSystem::AudioSystem(std::unique_ptr<OpenAlDevice> device) : device_(std::move(device)) {
    if (device_) Install();
}

void AudioSystem::Install() {
    // The backend's constructor already makes OpenAL calls, which act on the current context.
    device_->MakeCurrent();
    backend_ = std::make_unique<OpenAlBackend>();
    AudioSource::SetBackend(backend_.get());
}

AudioSystem::~AudioSystem() {
    // Another system may have installed its own backend since; that one stays.
    if (AudioSource::backend() == backend_.get()) AudioSource::SetBackend(nullptr);
    // The backend deletes its voices and buffers through the context, so it goes before the
    // device.
    backend_.reset();
    device_.reset();
}

void AudioSystem::FrameEnd() {
    // Music and sounds duck while the player is in another window.
    gain_ = Application::isFocused() ? 1.0f : kUnfocusedGain;
    if (!backend_) return;
    backend_->SetListenerGain(gain_);
    glm::vec3 position(0.0f), forward(0, 0, 1), up(0, 1, 0);
    if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
        position = cam->transform()->position();
        forward = cam->transform()->forward();
        up = cam->transform()->up();
    }
    backend_->Update(position, forward, up);
}

} // namespace engine
