// Screen: the size of the window (or of the headless frame) in pixels, read by UI layout and GUI,
// and the display choices the game makes (fullscreen, windowed size, UI scale). The game asks;
// the window applies the request on its next frame. Headless, a request takes effect at once.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // The window calls this when it opens or is resized; tests set it directly.
    static void SetResolution(int width, int height);
    static float dpi();

    // Fullscreen on the desktop's resolution, or windowed at windowedSize().
    static bool fullScreen();
    static void SetFullScreen(bool on);
    static glm::ivec2 windowedSize();
    static void SetWindowedSize(glm::ivec2 size);
    // Window sizes to choose from: the display's modes and common sizes that fit it, largest
    // first (the window fills it in when it opens; headless, the common sizes).
    static const std::vector<glm::ivec2>& resolutions();
    static void SetResolutions(std::vector<glm::ivec2> sizes);

    // What the window has been asked to change since it last looked (cleared by taking it).
    struct Request {
        std::optional<bool> fullscreen;
        std::optional<glm::ivec2> windowedSize;
    };
    static Request TakeRequest();
    // The window reports the state it actually has (after a request or F11).
    static void ReportDisplay(bool fullscreen, glm::ivec2 windowedSize);

    // The player's UI scale on top of every canvas scaler (0.9 to 1.5; 1 as designed).
    static float uiScale();
    static void SetUiScale(float scale);

    static constexpr int kMinWindow = 640;
};

} // namespace engine
