// Window: the game's SDL2 window with its OpenGL 3.3 core context. Resizable, fullscreen on the
// desktop's resolution, and the windowed size and fullscreen choice are remembered in the data
// folder for the next start.
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Kestrova";
    int width = 1280;
    int height = 720;
    // Use the size remembered in `sizeFile` (when it holds one) instead of width and height.
    bool rememberSize = true;
    std::filesystem::path sizeFile;
    // Write the size back to `sizeFile` when the window closes (off for a one-run --window size).
    bool saveSize = true;
    // Start fullscreen (also when the size file says so and rememberSize is on).
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    // Opens the window; null with the reason when there is no display or no usable GL.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Size in pixels of what GL draws into.
    glm::ivec2 drawableSize() const;
    // Size in window coordinates (what mouse events use).
    glm::ivec2 size() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // The size to have when not fullscreen (applied at once when windowed).
    void SetWindowedSize(glm::ivec2 size);
    glm::ivec2 windowedSize() const { return windowedSize_; }
    // Handles the window's own events (resize); true when the event was used up.
    bool HandleEvent(const SDL_Event& event);
    void Swap();
    // Writes the windowed size to the size file.
    void SaveSize() const;

    // The remembered size in `file`, if it holds a sane one (and whether it was fullscreen). A file
    // that exists but cannot be used (a folder, no permission, not the expected JSON) is one
    // warning, and the default size stays.
    static bool LoadSize(const std::filesystem::path& file, glm::ivec2& size, bool* fullscreen = nullptr);
    // Shows `message` in a message box of its own (for a game that cannot start); false when no
    // box can be shown. Waits until the player closes it.
    static bool ShowError(const std::string& title, const std::string& message);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    glm::ivec2 windowedSize_{1280, 720};
    std::filesystem::path sizeFile_;
    bool saveSize_ = true;
};

} // namespace engine
