// RenderSystem: the engine's window subsystem. It owns the window, the renderer and the UI
// drawing, pumps the window's events into Input, and each frame (after LateUpdate and OnGUI)
// draws the cameras, the canvases and the GUI, then presents. F12 saves a numbered screenshot; F3
// shows the performance overlay.
#pragma once

#include "engine/input/SdlInput.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/PerformanceOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiFonts.h"
#include "engine/render/Window.h"
#include "engine/runtime/Subsystem.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ImGuiContext;

namespace engine {

class UiDrawer;
class UiRenderer;

class RenderSystem final : public Subsystem {
public:
    // Opens the window and prepares GL and ImGui; null with the reason when that fails.
    static std::unique_ptr<RenderSystem> Create(const WindowOptions& options, std::string* error);
    ~RenderSystem() override;

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    SdlInput& input() { return input_; }
    const UiFonts& fonts() const { return fonts_; }

    // Handles the window's pending events; false once the window was asked to close.
    bool PumpEvents();
    // Off: the window's keys, mouse, gamepads and focus no longer reach Input (a playback feeds
    // its own); closing the window still quits.
    void SetInputEnabled(bool on) { inputEnabled_ = on; }
    // Queues a synthetic mouse event at a screen position (pixels, origin bottom left): 0 moves
    // the pointer there, 1 presses the left button, 2 releases it. It reaches the game through the
    // same event path as the real mouse.
    void InjectPointer(glm::vec2 screenPosition, int phase);
    // Where F12 saves its numbered screenshots (the data folder).
    void SetScreenshotFolder(std::filesystem::path folder) { screenshotFolder_ = std::move(folder); }
    // The last presented frame, drawn again off screen: RGBA bytes, top row first.
    std::vector<uint8_t> CaptureFrame(int& width, int& height);
    // Saves the last presented frame.
    bool SaveScreenshot(const std::filesystem::path& path, std::string* error);
    // Draw only a cleared frame (the benchmark's empty frame).
    void SetEmptyFrames(bool on) { emptyFrames_ = on; }
    int64_t framesPresented() const { return framesPresented_; }
    // The time from each present to the next, and the overlay drawn from them (F3 shows it).
    FrameTimes& frameTimes() { return frameTimes_; }
    PerformanceOverlay& overlay() { return overlay_; }

    void FrameBegin() override;
    void Render() override;
    void FrameEnd() override;
    void SceneUnloading(Scene& scene) override;

private:
    bool inputEnabled_ = true;
    RenderSystem() = default;
    void UpdateScreenSize();
    // Draws the cameras, the canvases and the GUI into the renderer's output.
    void Draw(float uiTime);

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    UiFonts fonts_;
    std::unique_ptr<UiRenderer> ui_;
    ImGuiContext* imgui_ = nullptr;
    std::unique_ptr<UiDrawer> uiDrawer_;
    SdlInput input_;
    std::filesystem::path screenshotFolder_;
    bool screenshotRequested_ = false;
    bool emptyFrames_ = false;
    int64_t framesPresented_ = 0;
    FrameTimes frameTimes_;
    PerformanceOverlay overlay_;
    std::optional<std::chrono::steady_clock::time_point> lastPresent_;
    float lastUiTime_ = 0.0f; // the UI's clock at the last frame (a caret blinks by it)
};

} // namespace engine
