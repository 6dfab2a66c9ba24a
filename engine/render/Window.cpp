#include "engine/render/Window.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Debug.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {
constexpr int kMinSize = 320;
constexpr int kMaxSize = 16384;
} // namespace

bool Window::LoadSize(const std::filesystem::path& file, glm::ivec2& size) {
    std::ifstream in(file);
    if (!in) return false;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j["width"].is_number_integer() || !j["height"].is_number_integer()) return false;
    int w = j["width"].get<int>(), h = j["height"].get<int>();
    if (w < kMinSize || h < kMinSize || w > kMaxSize || h > kMaxSize) return false;
    size = {w, h};
    return true;
}

void Window::SaveSize() const {
    if (sizeFile_.empty()) return;
    // Flushed and renamed over, so a crash never leaves half a file.
    const std::string text =
        nlohmann::json{{"width", windowedSize_.x}, {"height", windowedSize_.y}}.dump() + "\n";
    std::string why;
    if (!AtomicFile::Write(sizeFile_, text, &why))
        Debug::LogWarning("Cannot remember the window size in {}: {}", sizeFile_.string(), why);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot open a window: ") + SDL_GetError());
    // Without a reachable display SDL falls back to an invisible off-screen driver; a player would
    // see nothing, so that is no window (unless asked for by SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) &&
        (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot open a window: the display cannot be reached");
    }
    // Controllers are optional: a machine without them still gets its window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning("Gamepads are unavailable: {}", SDL_GetError());

    std::unique_ptr<Window> w(new Window());
    w->sizeFile_ = options.sizeFile;
    glm::ivec2 size{options.width, options.height};
    if (options.rememberSize && !options.sizeFile.empty()) LoadSize(options.sizeFile, size);
    w->windowedSize_ = size;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn off screen, so the window needs neither depth nor samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(w->window_, kMinSize, kMinSize * 9 / 16);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(w->window_, w->context_);
    if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is not available");
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    Debug::Log("Window {}x{}: {} ({})", size.x, size.y,
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning("Cannot switch fullscreen: {}", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

bool Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        SetFullscreen(!fullscreen_);
        return true;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_ &&
        !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
        windowedSize_ = {e.window.data1, e.window.data2};
    }
    return false;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine
