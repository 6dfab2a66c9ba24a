#include "engine/platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
struct BrowserLoop {
    MainLoop::FrameFn frame;
    MainLoop::FinishFn finish;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    delete loop;
    // Ends the program as returning from main would (the page's onExit hears the code).
    emscripten_force_exit(code);
}
#endif

} // namespace

bool MainLoop::BrowserDriven(bool windowed) {
#ifdef __EMSCRIPTEN__
    return windowed;
#else
    (void)windowed;
    return false;
#endif
}

int MainLoop::Run(bool windowed, FrameFn frame, FinishFn finish) {
#ifdef __EMSCRIPTEN__
    if (BrowserDriven(windowed)) {
        // Frames at the display's rate (requestAnimationFrame); the call unwinds the caller's stack
        // and does not return.
        emscripten_set_main_loop_arg(BrowserFrame, new BrowserLoop{std::move(frame), std::move(finish)}, 0,
                                     1);
        return 0;
    }
#else
    (void)windowed;
#endif
    while (frame()) {
    }
    return finish();
}

} // namespace engine
