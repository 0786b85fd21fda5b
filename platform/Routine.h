#pragma once

#include "platform/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Platform {

class Component;
class Scheduler;
struct RoutineRecord;

// A frame-stepped routine: a C++20 coroutine that suspends on the waits in Wait below. It runs
// once started on a component (Component::startRoutine), and a routine can co_await another
// Routine, which then runs on the same component and resumes the waiting one when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another one runs it as a nested step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    friend class Scheduler;
    Handle release() { return std::exchange(handle_, {}); }
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, PhysicsStep, EndOfFrame, Seconds, Until };

// The waits a routine can co_await.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    // A predicate that already holds lets the routine go on without waiting.
    bool await_ready() const { return kind == WaitKind::Until && predicate && predicate(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

namespace Wait {
// Resumes in the next frame, after the per-frame hooks.
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Resumes after the simulation of the next physics step.
inline WaitAwaiter physicsStep() {
    return {WaitKind::PhysicsStep, 0, {}};
}
// Resumes at the end of this frame, after rendering.
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
// Resumes once this many seconds of scaled game time have passed.
inline WaitAwaiter seconds(double duration) {
    return {WaitKind::Seconds, duration, {}};
}
// Checks the predicate once per frame and resumes as soon as it holds.
inline WaitAwaiter until(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}
} // namespace Wait

// What a started routine gives back: it can be stopped and asked whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool isRunning() const;
    void stop();
    explicit operator bool() const { return isRunning(); }

private:
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> record) : record_(std::move(record)) {}
    std::weak_ptr<RoutineRecord> record_;
};

struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    double startTime = 0; // game time when it started
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    Scheduler* scheduler = nullptr;
};

} // namespace Platform
