/*
 * Opens and owns the SDL window with its GL context, and keeps its size and fullscreen choice for
 * the next start. Open starts the SDL subsystems, takes the size from LoadSize, creates window and
 * context, and hands the offered sizes to Screen; the destructor takes this down again, also after
 * a failure part way. The shared state is windowedSize_: resizes outside fullscreen and
 * SetWindowedSize update it, SaveSize writes it, and leaving fullscreen restores it.
 */
#include "engine/render/Window.h"
#include "engine/render/GlApi.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Screen.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {
constexpr int kMinSize = 320;
constexpr int kMaxSize = 16384;
} // namespace

// The outputs are written only after the size has passed its checks, so a failed load leaves the
// caller's defaults in place.
bool Window::LoadSize(const std::filesystem::path& file, glm::ivec2& size, bool* fullscreen) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (!exists && !ec) return false; // never saved: the default size
    auto unusable = [&](const std::string& why) {
        Debug::LogWarning("Window: cannot use the remembered size in {} ({}); the default size is used",
                          file.string(), why);
        return false;
    };
    if (ec) return unusable(ec.message());
    if (std::filesystem::is_directory(file, ec)) return unusable("it is a folder");
    std::string why;
    const std::optional<std::string> text = AtomicFile::Read(file, &why);
    if (!text) return unusable(why);
    // Parsing without exceptions turns bad JSON into a discarded value, which is_object rejects.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
        !j["height"].is_number_integer())
        return unusable("no width and height in pixels");
    // Read as 64 bits so the range check sees the real number: 4294968576 cut to 32 bits would
    // pass as 1280.
    const int64_t w = j["width"].get<int64_t>(), h = j["height"].get<int64_t>();
    if (w < kMinSize || h < kMinSize || w > kMaxSize || h > kMaxSize)
        return unusable("the size is out of range");
    size = {int(w), int(h)};
    if (fullscreen && j.contains("fullscreen") && j["fullscreen"].is_boolean())
        *fullscreen = j["fullscreen"].get<bool>();
    return true;
}

bool Window::ShowError(const std::string& title, const std::string& message) {
    // With the video subsystem up, SDL draws the box itself (without it, it needs a helper program).
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const bool shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
    if (!shown) Debug::LogWarning("Cannot show a message box: {}", SDL_GetError());
    // SDL counts subsystem starts, so this undoes only the one above and leaves an open window's
    // video running.
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
}

// Writes windowedSize_ instead of the current size, so a game closed in fullscreen still remembers
// what to return to. The destructor does not save, so the owner calls this first.
void Window::SaveSize() const {
    if (sizeFile_.empty() || !saveSize_) return;
    // Flushed and renamed over, so a crash never leaves half a file.
    const std::string text =
        nlohmann::json{{"width", windowedSize_.x}, {"height", windowedSize_.y}, {"fullscreen", fullscreen_}}
            .dump() +
        "\n";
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
        // No Window exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("cannot open a window: the display cannot be reached");
    }
    // Controllers are optional: a machine without them still gets its window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning("Gamepads are unavailable: {}", SDL_GetError());

    // From here a failing return destroys w, and the destructor releases whatever was created so
    // far.
    std::unique_ptr<Window> w(new Window());
    w->sizeFile_ = options.sizeFile;
    // A folder where the size file belongs cannot take the size either (LoadSize said so once).
    std::error_code ec;
    w->saveSize_ = options.saveSize && !std::filesystem::is_directory(options.sizeFile, ec);
    glm::ivec2 size{options.width, options.height};
    bool fullscreen = options.fullscreen;
    if (options.rememberSize && !options.sizeFile.empty()) LoadSize(options.sizeFile, size, &fullscreen);
    // Either source can ask for fullscreen; a remembered false does not cancel the option.
    fullscreen = fullscreen || options.fullscreen;
    w->windowedSize_ = size;

    // OpenGL 3.3 core on the desktop; OpenGL ES 3.0 (WebGL 2) in the browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kEmbedded ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl::kEmbedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    // These attributes must be set before the window and context are created, which is when SDL
    // reads them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // At full resolution without samples the scene is drawn straight into the window, which so
    // needs a depth buffer; samples are only ever taken off screen.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(w->window_, kMinSize, kMinSize * 9 / 16);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    // The version query and glGetString below need a current context.
    SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
    // epoxy gives ten times the major version plus the minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is not available");
#endif
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The sizes offered in the settings: the display's modes and the common sizes that fit it.
    std::vector<glm::ivec2> sizes;
    // A failed lookup gives a negative index, which becomes display 0.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(w->window_));
    SDL_DisplayMode desktop{};
    const bool haveDesktop = SDL_GetDesktopDisplayMode(display, &desktop) == 0;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w >= Screen::kMinWindow)
            sizes.push_back({mode.w, mode.h});
    }
    // A 1366x768 desktop keeps 1366x768, 1280x720 and 1024x576. A size that is also a display mode
    // can be in the list twice.
    for (glm::ivec2 common : {glm::ivec2(1920, 1080), glm::ivec2(1600, 900), glm::ivec2(1366, 768),
                              glm::ivec2(1280, 720), glm::ivec2(1024, 576)})
        if (!haveDesktop || (common.x <= desktop.w && common.y <= desktop.h)) sizes.push_back(common);
    Screen::SetResolutions(std::move(sizes));
    // Done after windowedSize_ is set and before ReportDisplay, which thus gets the state SDL
    // really granted.
    if (fullscreen) w->SetFullscreen(true);
    Screen::ReportDisplay(w->fullscreen_, w->windowedSize_);
    Debug::Log("Window {}x{}: {} ({})", size.x, size.y,
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

Window::~Window() {
    // The context goes before the window it belongs to. Both can be null when Open failed part
    // way.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // On a high-DPI display this can be 2560x1440 for a 1280x720 window. The floor of 1 keeps
    // divisions by it from hitting zero.
    return {std::max(1, w), std::max(1, h)};
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

void Window::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    // On failure fullscreen_ keeps its old value, so it still matches the window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning("Cannot switch fullscreen: {}", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    if (!on) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

void Window::SetWindowedSize(glm::ivec2 size) {
    // The lower bound equals the window's minimum size, so 200x100 becomes 320x180.
    size = glm::clamp(size, glm::ivec2(kMinSize, kMinSize * 9 / 16), glm::ivec2(kMaxSize));
    windowedSize_ = size;
    // In fullscreen the size is only stored; SetFullscreen(false) applies it later.
    if (!fullscreen_) {
        SDL_SetWindowSize(window_, size.x, size.y);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

bool Window::HandleEvent(const SDL_Event& e) {
    // Fullscreen and maximized sizes are ignored, or they would replace the size to return to.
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
