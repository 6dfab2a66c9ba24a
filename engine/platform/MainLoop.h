// MainLoop: runs the game's frames until it is over. On the desktop (and headless anywhere) that
// is a plain loop. A browser page must hand each frame back to the page, or it never draws and
// takes no input: there the frames run from the browser's animation callback, and the call never
// returns (the page goes on after it; the run ends through `finish` and the exit code).
#pragma once

#include <functional>
#include <memory>

namespace engine {

class MainLoop {
public:
    // One frame; false once the game is over.
    using FrameFn = std::function<bool()>;
    // The end of the run, after the last frame: its exit code.
    using FinishFn = std::function<int()>;

    // Whether Run hands the frames to the browser (a windowed run in a browser page).
    static bool BrowserDriven(bool windowed);

    // Runs `frame` until it returns false, then `finish`, and returns its exit code. Browser
    // driven, it returns only by ending the program with that code; whatever the two functions
    // use must therefore be owned by them (nothing on the caller's stack survives).
    static int Run(bool windowed, FrameFn frame, FinishFn finish);
};

} // namespace engine
