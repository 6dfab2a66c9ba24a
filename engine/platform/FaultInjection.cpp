#include "engine/platform/FaultInjection.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace engine {

namespace {

int64_t FromEnvironment() {
    const char* text = std::getenv("KESTROVA_KILL_AT_COMMIT");
    if (!text || !*text) return 0;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), n);
    return ec == std::errc() && *end == '\0' && n > 0 ? n : 0;
}

struct State {
    std::atomic<int64_t> passed{0};
    std::atomic<int64_t> killAt{FromEnvironment()};
};

State& S() {
    static State state;
    return state;
}

} // namespace

thread_local bool tIgnored = false;

void FaultInjection::CommitPoint(std::string_view what) {
    if (tIgnored) return;
    State& s = S();
    const int64_t n = s.passed.fetch_add(1) + 1;
    const int64_t target = s.killAt.load();
    if (target <= 0 || n != target) return;
    // Written with write(2): nothing buffered may run or flush on the way out.
    const char prefix[] = "kestrova: killed at commit point: ";
    (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!::write(STDERR_FILENO, what.data(), what.size());
    (void)!::write(STDERR_FILENO, "\n", 1);
    ::kill(::getpid(), SIGKILL);
    ::_exit(137); // not reached
}

int64_t FaultInjection::passed() {
    return S().passed.load();
}

void FaultInjection::IgnoreThisThread() {
    tIgnored = true;
}

void FaultInjection::KillAt(int64_t n) {
    State& s = S();
    s.killAt.store(n > 0 ? s.passed.load() + n : 0);
}

} // namespace engine
