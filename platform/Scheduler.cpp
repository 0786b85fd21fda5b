/*
 * Drives coroutines that belong to components. Starting one makes a shared record that owns the
 * coroutine frame and runs it to its first wait; each wait puts the record in one of three lists,
 * and the matching frame stage takes that list and resumes what is due. A routine ends when it
 * returns, throws, is stopped, or comes up for resumption while its owner is gone or inactive.
 * Finished records may linger in the lists, so readers must check their flags.
 */
#include "platform/Scheduler.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Time.h"

#include <algorithm>

namespace Platform {

Scheduler::~Scheduler() {
    stopAll();
}

// Looks at the object's activation, not at whether the component is enabled: start() demands both,
// but later disabling only the component does not end the routine here.
bool Scheduler::ownerCanRun(const RoutineRecord& record) const {
    Component* owner = record.owner.get();
    return owner && owner->sceneObject().activeInHierarchy();
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    if (!routine.valid() || !owner.isActiveAndEnabled()) {
        return {};
    }
    auto record = std::make_shared<RoutineRecord>();
    record->id = ++nextId_;
    record->owner = Ref<Component>(owner);
    record->root = routine.release();
    record->current = record->root;
    record->scheduler = this;
    record->startTime = time_.time();
    record->root.promise().record = record.get();

    std::erase_if(owner.routines_, [](const std::weak_ptr<RoutineRecord>& r) { return r.expired(); });
    owner.routines_.push_back(record);
    // The record must be listed with its owner and here before the first step, which may already
    // wait or stop routines.
    running_.push_back(record);

    RoutineHandle handle(record);
    resume(record);
    return handle;
}

void Scheduler::registerWait(RoutineRecord& record, const WaitAwaiter& wait) {
    record.wait = wait.kind;
    record.predicate = wait.predicate;
    // The wake time is in scaled game time: a wait of 2 seconds begun at 10 is due at 12.
    record.wakeTime = wait.kind == WaitKind::Seconds ? time_.time() + wait.seconds : 0;
    Waiting entry{record.shared_from_this(), frame_};
    switch (wait.kind) {
    case WaitKind::PhysicsStep:
        stepWaits_.push_back(std::move(entry));
        break;
    case WaitKind::EndOfFrame:
        endWaits_.push_back(std::move(entry));
        break;
    default:
        frameWaits_.push_back(std::move(entry));
        break;
    }
}

void Scheduler::resume(const std::shared_ptr<RoutineRecord>& record) {
    if (record->stopped || record->finished) {
        return;
    }
    if (!ownerCanRun(*record)) {
        // An inactive owner ends the routine for good; activating the object again does not
        // continue it.
        stop(*record);
        return;
    }
    record->wait = WaitKind::None;
    // While this is set, stop() only marks the record, because a coroutine frame must not be
    // destroyed while it executes.
    record->running = true;
    record->current.resume();
    record->running = false;
    if (record->root.done()) {
        // The error lives in the promise, which finish() destroys, so it is copied out first.
        std::exception_ptr error = record->root.promise().error;
        Component* owner = record->owner.get();
        finish(*record);
        if (error) {
            engine().reportError(error, owner, "routine");
        }
    } else if (record->stopped) {
        finish(*record); // stopped from inside its own step
    }
}

void Scheduler::stop(RoutineRecord& record) {
    if (record.finished) {
        return;
    }
    record.stopped = true;
    if (!record.running) {
        finish(record);
    }
}

void Scheduler::finish(RoutineRecord& record) {
    if (record.finished) {
        return;
    }
    // Set before the frame is destroyed, so a stop() from a destructor inside it returns at once.
    record.finished = true;
    if (record.root) {
        record.root.destroy(); // nested routines go with the frames that hold them
        record.root = {};
        record.current = {};
    }
    record.predicate = nullptr;
    // Wait lists drop finished records lazily; the running list is compacted now and then.
    if (++finishedSinceCompaction_ > 64 && finishedSinceCompaction_ > running_.size() / 2) {
        // running_ still counts finished records: with 100 entries the 65th finish triggers this,
        // with 200 the 101st. Start order is kept.
        std::erase_if(running_, [](const auto& r) { return r->finished; });
        finishedSinceCompaction_ = 0;
    }
}

void Scheduler::stopAllOf(const Component& owner) {
    auto& mine = const_cast<Component&>(owner).routines_;
    for (auto& weak : mine) {
        if (auto record = weak.lock()) {
            stop(*record);
        }
    }
    // A routine stopping its own owner's routines is only marked so far, so the list stays until
    // it has finished.
    if (std::none_of(mine.begin(), mine.end(), [](const auto& w) {
            auto r = w.lock();
            return r && !r->finished;
        })) {
        mine.clear();
    }
}

void Scheduler::stopAll() {
    // Works on a copy, since finish() may compact running_ during the loop.
    auto all = running_;
    for (auto& record : all) {
        stop(*record);
    }
    running_.clear();
    frameWaits_.clear();
    stepWaits_.clear();
    endWaits_.clear();
}

void Scheduler::resumeStage(std::vector<Waiting>& stage, bool frameStage) {
    // Waits that begin while this stage runs land in the fresh list and wait for the next turn.
    std::vector<Waiting> due = std::move(stage);
    stage.clear();
    for (Waiting& waiting : due) {
        RoutineRecord& record = *waiting.record;
        if (record.finished || record.stopped) {
            continue;
        }
        bool ready = true;
        if (frameStage) {
            switch (record.wait) {
            case WaitKind::NextFrame:
                // A wait begun in frame 7 is not ready until frame_ is 8, even if this stage runs
                // later in frame 7.
                ready = frame_ > waiting.frame;
                break;
            case WaitKind::Seconds:
                ready = time_.time() >= record.wakeTime;
                break;
            case WaitKind::Until:
                ready = frame_ > waiting.frame && checkPredicate(record);
                break;
            default:
                break;
            }
        }
        if (ready) {
            resume(waiting.record);
        } else {
            stage.push_back(std::move(waiting));
        }
    }
}

bool Scheduler::checkPredicate(RoutineRecord& record) {
    bool holds = false;
    if (!engine().guarded(record.owner.get(), "routine predicate",
                          [&] { holds = record.predicate && record.predicate(); })) {
        // The false result puts the entry back in the list, and the next turn drops it as
        // finished.
        stop(record); // a predicate that fails ends its routine
        return false;
    }
    return holds;
}

void Scheduler::resumeFrameWaits() {
    resumeStage(frameWaits_, true);
}
void Scheduler::resumePhysicsStepWaits() {
    resumeStage(stepWaits_, false);
}
void Scheduler::resumeEndOfFrameWaits() {
    resumeStage(endWaits_, false);
}

// Counts a routine that was stopped but is still inside its step, which forEachRunning() leaves
// out.
std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), [](const auto& r) { return !r->finished; }));
}

} // namespace Platform
