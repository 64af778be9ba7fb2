#pragma once
// Timed routines written as C++20 coroutines: "wait N seconds, then go on".
//
//     Routine fadeOutToWelcome() {
//         co_await wait(3.6f);
//         ...
//     }
//     void start() override { startRoutine(fadeOutToWelcome()); }
//
// A routine runs up to its first co_await inside startRoutine, then resumes at
// the frame's "timed routines" point once game time has reached its wake time.
// It ends with its component: destroying the component's object destroys the
// suspended coroutine, so a routine never runs after its owner is gone.

#include <coroutine>
#include <exception>
#include <utility>

namespace orchard::engine {

/// An owning handle to a suspended routine. Move-only. Made by writing a
/// member function that returns Routine and uses co_await; handed to
/// Component::startRoutine, after which the engine owns it.
class Routine {
public:
    struct promise_type {
        /// Game time (seconds) at which the routine wants to go on.
        double wakeTime = 0.0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    /// True when the routine has run to its end (or holds no coroutine).
    bool done() const { return !handle_ || handle_.done(); }
    /// Game time at which the suspended routine wants to go on.
    double wakeTime() const { return handle_ ? handle_.promise().wakeTime : 0.0; }
    /// Runs the routine up to its next co_await or its end. An exception
    /// thrown inside the routine ends it and is rethrown here.
    void resume();

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

/// What `co_await Component::wait(seconds)` waits on: game time `until`.
struct WaitUntil {
    double until = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> handle) const noexcept {
        handle.promise().wakeTime = until;
    }
    void await_resume() const noexcept {}
};

inline void Routine::resume() {
    if (done()) return;
    handle_.resume();
    if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
}

}  // namespace orchard::engine
