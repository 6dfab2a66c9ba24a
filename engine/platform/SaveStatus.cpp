#include "engine/platform/SaveStatus.h"

#include "engine/platform/Debug.h"

#include <mutex>

namespace engine {

namespace {

struct State {
    std::string error;      // the main thread's own writes
    std::string background; // the flush thread's, as last taken from the mailbox
    std::string shown;      // what lastError() returns
    // The mailbox the flush thread writes into: its latest word (empty: fine), and whether the
    // main thread has still to take it.
    std::mutex mutex;
    bool posted = false;
    std::string posting;
};

// Never destroyed: the flush thread may still post while the program exits.
State& S() {
    static State& state = *new State;
    return state;
}

// Takes the flush thread's latest word, logging a change of it the way Failed/Succeeded do.
void TakeBackground() {
    State& s = S();
    std::string latest;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.posted) return;
        s.posted = false;
        latest = s.posting;
    }
    if (latest == s.background) return;
    if (s.background.empty() && s.error.empty()) Debug::LogError("Progress can't be saved: {}", latest);
    if (latest.empty() && s.error.empty()) Debug::Log("Progress is being saved again");
    s.background = std::move(latest);
}

} // namespace

void SaveStatus::Failed(const std::string& reason) {
    State& s = S();
    TakeBackground();
    if (s.error.empty() && s.background.empty()) Debug::LogError("Progress can't be saved: {}", reason);
    s.error = reason.empty() ? "unknown error" : reason;
}

void SaveStatus::Succeeded() {
    State& s = S();
    TakeBackground();
    if (s.error.empty()) return;
    s.error.clear();
    if (s.background.empty()) Debug::Log("Progress is being saved again");
}

bool SaveStatus::ok() {
    TakeBackground();
    return S().error.empty() && S().background.empty();
}

const std::string& SaveStatus::lastError() {
    TakeBackground();
    State& s = S();
    s.shown = s.error.empty() ? s.background : s.error;
    return s.shown;
}

void SaveStatus::BackgroundFailed(const std::string& reason) {
    State& s = S();
    const std::string word = reason.empty() ? "unknown error" : reason;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.posting == word) return;
    s.posted = true;
    s.posting = word;
}

void SaveStatus::BackgroundSucceeded() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.posting.empty()) return; // the latest word already says so
    s.posted = true;
    s.posting.clear();
}

void SaveStatus::Reset() {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.error.clear();
    s.background.clear();
    s.shown.clear();
    s.posted = false;
    s.posting.clear();
}

} // namespace engine
