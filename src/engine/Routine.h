#pragma once
// Step routines: C++20 coroutines of a behaviour that wait on game time between their steps,
// written as `co_await engine::wait(0.5f);`. The engine's scheduler owns and resumes them.

#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        float waitSeconds = 0.0f;
        std::exception_ptr error;  // what the routine threw; the scheduler reports it
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The routine ends here; the scheduler hands the exception to the engine's failure policy.
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Awaitable that suspends a routine for a number of seconds of game time.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

/// Suspends the calling routine for `seconds` of game time (0 waits until the next frame).
inline Wait wait(float seconds) {
    return Wait{seconds};
}

}  // namespace engine
