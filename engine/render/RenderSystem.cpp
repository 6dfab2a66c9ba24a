/*
 * Runs the window's side of a frame, from SDL events to the presented image. PumpEvents sorts the
 * events into window changes, shortcuts and game input. Render draws the scene and then the UI
 * over it through Draw, and FrameEnd swaps, times the frame and saves a requested screenshot.
 * CaptureFrame repeats Draw with the renderer redirected to an image, using the UI clock kept in
 * lastUiTime_. Create builds the parts in an order where the later ones use the earlier ones, and
 * the destructor takes them down with the window last.
 */
#include "engine/render/RenderSystem.h"

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Application.h"
#include "engine/render/UiDrawer.h"
#include "engine/render/UiRenderer.h"

#include "engine/core/Scene.h"
#include "engine/platform/Debug.h"
#include "engine/render/GlApi.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <imgui.h>

#include <cstdint>
#include <optional>

namespace engine {

std::unique_ptr<RenderSystem> RenderSystem::Create(const WindowOptions& options, std::string* error) {
    // The constructor is private, which make_unique could not reach. Any early return below
    // destroys the half-built system, so the destructor has to cope with members that are still
    // null.
    std::unique_ptr<RenderSystem> rs(new RenderSystem());
    rs->window_ = Window::Open(options, error);
    if (!rs->window_) return nullptr;
    rs->renderer_ = std::make_unique<Renderer>();
    std::string why;
    if (!rs->renderer_->Initialize(&why)) {
        if (error) *error = "the renderer cannot start: " + why;
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    rs->imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui writes neither a layout file nor a log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "kestrova";
    // 16-bit indices with a base vertex per draw, where GL has it (not OpenGL ES 3.0).
    if (!gl::kEmbedded) io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Outlines get their soft edges from geometry: a flat shape reads no texture (see UiDrawer).
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    rs->fonts_.Load(*io.Fonts);
    rs->uiDrawer_ = std::make_unique<UiDrawer>();
    if (!rs->uiDrawer_->Initialize(*io.Fonts, &why)) {
        if (error) *error = "the UI renderer cannot start: " + why;
        return nullptr;
    }
    // The lambda keeps this raw pointer, so ui_ must not be used once renderer_ is gone; the
    // destructor releases ui_ first.
    Renderer* renderer = rs->renderer_.get();
    rs->ui_ = std::make_unique<UiRenderer>(rs->fonts_, [renderer](const std::string& name, bool& flipY) {
        return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(renderer->TextureFor(name, flipY)));
    });
    rs->UpdateScreenSize();
    // On a phone the game starts on the touch screen: its on-screen controls show at once.
    if (SdlInput::TouchFirst()) Input::SetStartDevice(InputDevice::Touch);
    return rs;
}

// The renderer's destructor makes GL calls, so it has to run while the window still stands. The UI
// drawer goes before the ImGui context it was set up with.
RenderSystem::~RenderSystem() {
    if (window_) window_->SaveSize();
    uiDrawer_.reset();
    if (imgui_) ImGui::DestroyContext(imgui_);
    ui_.reset();
    renderer_.reset();
    window_.reset();
}

void RenderSystem::UpdateScreenSize() {
    glm::ivec2 size = window_->drawableSize();
    Screen::SetResolution(size.x, size.y);
}

namespace {

// Whether a key or gamepad button press is bound to `action` (window shortcuts are handled here,
// on the event itself, so they work in every scene and even on a frame that drops input).
bool PressesAction(const SDL_Event& e, const char* action) {
    const InputBinding* b = InputBindings::Find(action);
    if (!b) return false;
    std::optional<KeyCode> key;
    // Auto-repeat is left out: a held key would otherwise toggle fullscreen again and again.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) key = SdlInput::KeyFromSdl(e.key.keysym.sym);
    if (e.type == SDL_CONTROLLERBUTTONDOWN) key = SdlInput::KeyFromGamepadButton(e.cbutton.button);
    return key && InputBindings::Uses(*b, *key);
}

} // namespace

bool RenderSystem::PumpEvents() {
    // What the game asked of the display since the last frame (the settings window).
    Screen::Request request = Screen::TakeRequest();
    if (request.windowedSize) window_->SetWindowedSize(*request.windowedSize);
    if (request.fullscreen) window_->SetFullscreen(*request.fullscreen);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Tested before the window and the input switch get a say, so neither can swallow a
        // request to quit.
        if (e.type == SDL_QUIT) open = false;
        if (window_->HandleEvent(e)) continue;
        if (!inputEnabled_) continue;
        // This press ends here, while the screenshot and overlay keys below also travel on to the
        // input.
        if (PressesAction(e, "Fullscreen")) {
            window_->SetFullscreen(!window_->fullscreen());
            continue;
        }
        // Only noted here; FrameEnd saves the image after the swap, so several presses in one pump
        // give one file.
        if (PressesAction(e, "Screenshot")) screenshotRequested_ = true;
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3)
            overlay_.visible = !overlay_.visible;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Application::SetFocused(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Application::SetFocused(false);
        glm::ivec2 size = window_->size();
        // Drawable pixels per window unit: a 1280 wide window with 2560 pixels gives 2.
        float scale = float(window_->drawableSize().x) / float(size.x);
        input_.HandleEvent(e, size, scale);
    }
    UpdateScreenSize();
    Screen::ReportDisplay(window_->fullscreen(), window_->windowedSize());
    return open;
}

void RenderSystem::InjectPointer(glm::vec2 at, int phase) {
    const glm::ivec2 drawable = window_->drawableSize(), size = window_->size();
    const float scale = float(drawable.x) / float(size.x);
    // From pixels counted upwards to the window units counted downwards that SDL uses. With a
    // 2560x1440 drawable in a 1280x720 window, (200, 1240) becomes x = 100 and y = (1440 - 1240) /
    // 2 = 100.
    const int x = int(at.x / scale), y = int((float(drawable.y) - at.y) / scale);
    SDL_Event e{};
    if (phase == 0) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_->sdl());
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = phase == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_->sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == 1 ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

std::vector<uint8_t> RenderSystem::CaptureFrame(int& width, int& height) {
    // The scene and the UI are only read while drawing, so drawing them again without a tick gives
    // the frame the player saw.
    renderer_->SetCapturing(true);
    // The clock of the last Render, not the present time, so whatever blinks by it is in the same
    // state.
    Draw(lastUiTime_);
    std::vector<uint8_t> pixels = renderer_->ReadFrameImage(width, height);
    renderer_->SetCapturing(false);
    renderer_->BindOutput();
    return pixels;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = CaptureFrame(w, h);
    // The frame is opaque whatever the UI blended into it.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    if (!Screenshot::WritePng(path, pixels, w, h, error)) return false;
    Debug::Log("Screenshot saved: {}", path.string());
    return true;
}

void RenderSystem::FrameBegin() {
    UpdateScreenSize();
}

void RenderSystem::Render() {
    lastUiTime_ = Time::realtimeSinceStartup();
    Draw(lastUiTime_);
}

void RenderSystem::Draw(float uiTime) {
    const glm::ivec2 size = window_->drawableSize();
    ImGui::SetCurrentContext(imgui_);
    if (emptyFrames_) {
        renderer_->ClearFrame(size.x, size.y, glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
        return;
    }
    renderer_->RenderFrame(size.x, size.y);

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(size.x), float(size.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui requires a time step above zero, and the frame's delta may be zero.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    ImGui::NewFrame();
    ui_->Draw(*ImGui::GetBackgroundDrawList(), size.x, size.y, uiTime);
    // The foreground list lies above the background list the canvases went into, whatever the
    // order of these calls.
    overlay_.Draw(*ImGui::GetForegroundDrawList(), fonts_, renderer_->stats(), frameTimes_, size.x, size.y);
    ImGui::Render();
    // ImGui::Render only completes the draw lists. The pixels come from uiDrawer_, straight into
    // the output at full size, after any stretching of the scene.
    renderer_->BindOutput();
    uiDrawer_->Draw(*ImGui::GetDrawData());
}

void RenderSystem::FrameEnd() {
    window_->Swap();
    ++framesPresented_;
    const auto now = std::chrono::steady_clock::now();
    // The first present has no predecessor and adds no time. Since the clock is read before a
    // screenshot is saved, the time spent saving counts towards the next interval.
    if (lastPresent_) frameTimes_.Add(std::chrono::duration<float>(now - *lastPresent_).count());
    lastPresent_ = now;
    if (screenshotRequested_) {
        // Cleared before the attempt, so a failed save is reported once and not retried every
        // frame.
        screenshotRequested_ = false;
        std::string error;
        std::filesystem::path folder =
            screenshotFolder_.empty() ? std::filesystem::current_path() : screenshotFolder_;
        if (!SaveScreenshot(Screenshot::NextNumberedPath(folder), &error))
            Debug::LogWarning("Screenshot failed: {}", error);
    }
    input_.ApplyCursor(window_->sdl());
}

void RenderSystem::SceneUnloading(Scene& scene) {
    // Scenes of another kind unload without touching the look that is in force.
    if (scene.kind() == Scene::Kind::Normal) RenderSettings::Reset();
}

} // namespace engine
