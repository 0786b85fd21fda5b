/*
 * Passes control between nested routines and the scheduler. Awaiting a Routine links the child to
 * its parent and jumps into the child; when the child ends, its final awaiter jumps back. The
 * record's current handle follows the innermost routine, the one to resume after a wait.
 */
#include "platform/Routine.h"

#include "platform/Scheduler.h"

namespace Platform {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.continuation) {
        // A nested routine ended: its parent goes on at once, inside the same resumption.
        if (promise.record) {
            promise.record->current = promise.continuation;
        }
        return promise.continuation;
    }
    // An outermost routine has no parent, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // Handed down at each level, so a wait deep inside still reaches the same scheduler.
    child.record = parent.promise().record;
    child.continuation = parent;
    if (child.record) {
        child.record->current = handle_;
    }
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) {
        // An error in a nested routine surfaces at the parent's co_await.
        std::rethrow_exception(handle_.promise().error);
    }
}

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    RoutineRecord* record = handle.promise().record;
    record->current = handle;
    record->scheduler->registerWait(*record, *this);
}

bool RoutineHandle::isRunning() const {
    auto record = record_.lock();
    return record && !record->finished && !record->stopped;
}

void RoutineHandle::stop() {
    if (auto record = record_.lock()) {
        record->scheduler->stop(*record);
    }
}

} // namespace Platform
