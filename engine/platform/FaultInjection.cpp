/*
 * Counts durable steps in two process-wide counters and kills the process when one reaches its
 * target. The calling thread's flag picks the counter, then Pass increments and compares it.
 * Targets are read from the environment on first use. A thread must mark itself before its first
 * point, or its flush points go uncounted.
 */
#include "engine/platform/FaultInjection.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace engine {

namespace {

int64_t FromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return 0;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), n);
    // The whole text must be a positive number: "12" gives 12, but "12x", "-3" or an overflowing
    // value gives 0, meaning no kill.
    return ec == std::errc() && *end == '\0' && n > 0 ? n : 0;
}

struct Counter {
    std::atomic<int64_t> passed{0};
    std::atomic<int64_t> killAt;
    const char* label;
};

struct State {
    Counter commits{0, FromEnvironment("KESTROVA_KILL_AT_COMMIT"), "commit"};
    Counter flushes{0, FromEnvironment("KESTROVA_KILL_AT_FLUSH"), "flush"};
};

State& S() {
    static State state;
    return state;
}

thread_local bool tFlushThread = false;

void Pass(Counter& c, std::string_view what) {
    const int64_t n = c.passed.fetch_add(1) + 1;
    const int64_t target = c.killAt.load();
    if (target <= 0 || n != target) return;
    // One write(2): nothing buffered may run or flush on the way out, and the other thread's log
    // lines must not split the message.
    char line[256];
    // The precision bounds the read, since a string_view need not end in a zero.
    const int length = std::snprintf(line, sizeof line, "kestrova: killed at %s point: %.*s\n", c.label,
                                     int(std::min<size_t>(what.size(), 160)), what.data());
    // snprintf returns the untruncated length, so it is capped to stay inside the buffer.
    if (length > 0) (void)!::write(STDERR_FILENO, line, size_t(std::min<int>(length, int(sizeof line) - 1)));
    ::kill(::getpid(), SIGKILL);
    ::_exit(137); // not reached
}

} // namespace

void FaultInjection::CommitPoint(std::string_view what) {
    State& s = S();
    Pass(tFlushThread ? s.flushes : s.commits, what);
}

void FaultInjection::FlushPoint(std::string_view what) {
    if (tFlushThread) Pass(S().flushes, what);
}

int64_t FaultInjection::passed() {
    return S().commits.passed.load();
}

int64_t FaultInjection::flushesPassed() {
    return S().flushes.passed.load();
}

void FaultInjection::CountThisThreadAsFlush() {
    tFlushThread = true;
}

void FaultInjection::KillAt(int64_t n) {
    Counter& c = S().commits;
    // Turns a relative count into an absolute one: after 5 points, KillAt(2) stores 7.
    c.killAt.store(n > 0 ? c.passed.load() + n : 0);
}

} // namespace engine
