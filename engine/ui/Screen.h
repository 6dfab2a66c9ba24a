// Screen: the size of the window (or of the headless frame) in pixels, read by UI layout and GUI.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // The window calls this when it opens or is resized; tests set it directly.
    static void SetResolution(int width, int height);
    static float dpi();
};

} // namespace engine
