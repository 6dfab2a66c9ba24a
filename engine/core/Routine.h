// Routines: resumable member functions on C++20 coroutines, resumed by the engine once per frame.
//
//     engine::Routine Blink() {
//         co_await engine::Wait(0.5f);     // scaled game time
//         co_await engine::NextFrame();
//     }
//     StartCoroutine(Blink());
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// An older libc++ (the WebAssembly toolchain's) has the coroutine support only under
// std::experimental; the compiler accepts it there, so the standard names are made to point at it.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Realtime, Until, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;              // Seconds / Realtime: the time to resume at
    std::function<bool()> predicate; // Until: resume once it returns true
    uint64_t childId = 0;            // Routine: resume once that routine has finished
    int64_t frame = 0;               // frame in which the wait began
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;

        // Awaiting another routine starts it as a child and resumes once it has finished.
        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine child);
        template <class A> A&& await_transform(A&& awaiter) noexcept { return std::forward<A>(awaiter); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

private:
    Handle handle_;
};

struct Routine::promise_type::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> h);
    void await_resume() const noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{std::move(child)};
}

// Identifies a started routine, for StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
// Records what the suspended routine waits for; the scheduler reads it from the promise.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits `seconds` of scaled game time (at least one frame).
detail::WaitAwaiter Wait(float seconds);
// Waits `seconds` of real time, unaffected by the time scale.
detail::WaitAwaiter WaitRealtime(float seconds);
// Resumes in the next frame, after Update.
detail::WaitAwaiter NextFrame();
// Resumes at the end of this frame, after rendering.
detail::WaitAwaiter EndOfFrame();
// Resumes in the first frame (after this one) in which `predicate` returns true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

} // namespace engine
