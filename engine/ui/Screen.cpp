/*
 * Keeps the window's size, display mode, list of sizes and UI scale in one function-local static.
 * The setters for fullscreen and windowed size write both the current value and a pending request,
 * so readers see the choice at once. TakeRequest hands that request over and empties it, while
 * ReportDisplay overwrites the current values without queueing anything.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct State {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    glm::ivec2 windowed{1280, 720};
    std::vector<glm::ivec2> resolutions;
    Screen::Request pending;
    float uiScale = 1.0f;
};
State& state() {
    static State s;
    return s;
}

std::vector<glm::ivec2> CommonSizes() {
    return {{3840, 2160}, {2560, 1440}, {1920, 1080}, {1600, 900}, {1366, 768}, {1280, 720}, {1024, 576}};
}
} // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}

void Screen::SetResolution(int width, int height) {
    state().width = std::max(1, width);
    state().height = std::max(1, height);
}

float Screen::dpi() {
    return 96.0f;
}

bool Screen::fullScreen() {
    return state().fullscreen;
}

void Screen::SetFullScreen(bool on) {
    state().fullscreen = on;
    state().pending.fullscreen = on;
}

glm::ivec2 Screen::windowedSize() {
    return state().windowed;
}

void Screen::SetWindowedSize(glm::ivec2 size) {
    // Each axis is raised on its own to at least 640 by 360 (640 * 9 / 16), so 500 by 800 becomes
    // 640 by 800.
    size = glm::max(size, glm::ivec2(kMinWindow, kMinWindow * 9 / 16));
    state().windowed = size;
    state().pending.windowedSize = size;
}

const std::vector<glm::ivec2>& Screen::resolutions() {
    State& s = state();
    // An empty list is filled on the next read, so passing an empty list to SetResolutions brings
    // the common sizes back.
    if (s.resolutions.empty()) s.resolutions = CommonSizes();
    return s.resolutions;
}

void Screen::SetResolutions(std::vector<glm::ivec2> sizes) {
    std::sort(sizes.begin(), sizes.end(),
              [](glm::ivec2 a, glm::ivec2 b) { return a.x != b.x ? a.x > b.x : a.y > b.y; });
    // unique drops only adjacent duplicates, so it depends on the sort above.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    state().resolutions = std::move(sizes);
}

Screen::Request Screen::TakeRequest() {
    Request r = state().pending;
    state().pending = {};
    return r;
}

void Screen::ReportDisplay(bool fullscreen, glm::ivec2 windowedSize) {
    state().fullscreen = fullscreen;
    state().windowed = windowedSize;
}

float Screen::uiScale() {
    return state().uiScale;
}

void Screen::SetUiScale(float scale) {
    // clamp would let NaN through, so a value that is not finite becomes 1 instead.
    state().uiScale = std::isfinite(scale) ? std::clamp(scale, 0.9f, 1.5f) : 1.0f;
}

} // namespace engine
