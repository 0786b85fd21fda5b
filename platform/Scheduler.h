#pragma once

#include "platform/Routine.h"

#include <memory>
#include <vector>

namespace Platform {

class Time;

// Runs the routines started on components and resumes each at its wait's place in the frame.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns an empty handle when the owner is not
    // active and enabled (nothing runs then) or when the routine ended before its first wait.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineRecord& record);
    void stopAllOf(const Component& owner);
    void stopAll();

    // Frame stages.
    void resumeFrameWaits();       // next frame, seconds, until
    void resumePhysicsStepWaits(); // after each step's simulation
    void resumeEndOfFrameWaits();  // after rendering
    void beginFrame() { ++frame_; }

    std::size_t runningCount() const;
    // Each routine under way, in start order, for readers of the game's state (never to change it).
    template <class F>
    void forEachRunning(F&& visit) const {
        for (const auto& record : running_) {
            if (!record->finished && !record->stopped) {
                visit(static_cast<const RoutineRecord&>(*record));
            }
        }
    }

private:
    friend struct WaitAwaiter;
    friend class RoutineHandle;
    struct Waiting {
        std::shared_ptr<RoutineRecord> record;
        std::uint64_t frame; // the frame in which the wait began
    };

    void registerWait(RoutineRecord& record, const WaitAwaiter& wait);
    void resume(const std::shared_ptr<RoutineRecord>& record);
    void finish(RoutineRecord& record);
    bool ownerCanRun(const RoutineRecord& record) const;
    bool checkPredicate(RoutineRecord& record);
    void resumeStage(std::vector<Waiting>& stage, bool frameStage);

    const Time& time_;
    std::uint64_t frame_ = 0;
    std::uint64_t nextId_ = 0;
    std::vector<std::shared_ptr<RoutineRecord>> running_; // every live record, start order
    std::vector<Waiting> frameWaits_;
    std::vector<Waiting> stepWaits_;
    std::vector<Waiting> endWaits_;
    std::size_t finishedSinceCompaction_ = 0;
};

} // namespace Platform
