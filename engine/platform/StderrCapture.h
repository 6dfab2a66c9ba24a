// StderrCapture: while alive, whatever anything in the process writes to standard error (fd 2)
// goes into a temporary file instead; Finish() restores fd 2 and returns the captured text.
// Used around third-party calls that print diagnostics of their own (audio drivers without a
// sound card), so the player's console shows only the game's lines.
#pragma once

#include <string>

namespace engine {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Restores standard error and returns what was written meanwhile (empty after the first call,
    // or when the capture could not be set up and nothing was redirected).
    std::string Finish();
    bool active() const { return saved_ >= 0; }

private:
    int saved_ = -1; // the original fd 2, duplicated
    int file_ = -1;  // the temporary file fd 2 points at while capturing
};

} // namespace engine
