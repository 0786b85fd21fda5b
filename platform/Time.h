#pragma once

#include <cstdint>

namespace Platform {

// Game time. The engine advances it once per frame; a frame longer than maximumDeltaTime counts
// as maximumDeltaTime, and scaled time moves at timeScale. During a physics step deltaTime is the
// fixed step length.
class Time {
public:
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    float maximumDeltaTime() const { return maximumDeltaTime_; }

    // Scaled seconds of game time since start-up (during a physics step: the step's time).
    double time() const { return inPhysicsStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    // Unscaled seconds since start-up; headless runs count their fixed frame times, no wall clock.
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t physicsStepCount() const { return stepCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    // Game time not yet taken by a physics step: where the next step falls among the frames. A
    // replay of recorded frames sets it back to what it was when they began, so the same frames
    // hold the same steps.
    double physicsClock() const { return accumulator_; }
    void setPhysicsClock(double seconds);

private:
    friend class Engine;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 0.25f;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t stepCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace Platform
