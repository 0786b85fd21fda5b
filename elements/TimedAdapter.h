#pragma once

#include "elements/ITimedAdapter.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/animation/FloatAnimation.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Tessaro::Game {

// A timer on a piece. Each startTime() is a run of its own that counts the time down to 0 (or up
// from 0) and reports its start, its value every frame and its end; a run under way goes on when
// another starts. Runs stop without an end when the adapter is disabled or destroyed.
template <class TLevelElement>
class TimedAdapter : public LevelElementAdapter<TLevelElement>, public ITimedAdapter {
public:
    // Its own type, so that scene files can wire listeners taking the time value.
    class TimeChangedEvent : public Platform::SceneEvent<float> {};

    std::unique_ptr<Platform::SceneEvent<>> onTimeStart;
    std::unique_ptr<Platform::SceneEvent<>> onTimeEnd;
    std::unique_ptr<TimeChangedEvent> onTimeChanged;
    float time = 5.0f; // seconds
    bool countdown = true;
    // The animation of the run started last; nullptr before the first.
    Animation::FloatAnimation* timeProgress = nullptr;

    static void describe(Platform::Serialization::TypeBuilder<TimedAdapter>& type) {
        type.abstractType()
            .field("onTimeStart", &TimedAdapter::onTimeStart)
            .field("onTimeEnd", &TimedAdapter::onTimeEnd)
            .field("onTimeChanged", &TimedAdapter::onTimeChanged)
            .field("time", &TimedAdapter::time)
            .field("countdown", &TimedAdapter::countdown)
            .operation("startTime", &TimedAdapter::startTime);
    }

    Platform::SceneEvent<>& OnTimeStart() override { return Platform::createdOnFirstUse(onTimeStart); }
    Platform::SceneEvent<>& OnTimeEnd() override { return Platform::createdOnFirstUse(onTimeEnd); }
    Platform::SceneEvent<float>& OnTimeChanged() override { return Platform::createdOnFirstUse(onTimeChanged); }
    float Time() const override { return time; }
    bool Countdown() const override { return countdown; }

    void startTime() override {
        // A time below zero (or not a number) is no time at all.
        const float duration = time > 0.0f ? time : 0.0f;
        // Finished runs go; the one whose end is being reported right now is still running.
        std::erase_if(runs_, [](const std::unique_ptr<Run>& run) { return !run->animation.routine.isRunning(); });
        auto run = std::make_unique<Run>(
            Animation::FloatAnimation::linear(countdown ? duration : 0.0f, countdown ? 0.0f : duration, duration));
        run->listeners += run->animation.OnAnimationStart().addListener(*this, [this] { OnTimeStart().invoke(); });
        run->listeners +=
            run->animation.OnValueChanged().addListener(*this, [this](float value) { OnTimeChanged().invoke(value); });
        run->listeners += run->animation.OnAnimationEnd().addListener(*this, [this] { OnTimeEnd().invoke(); });
        timeProgress = &run->animation;
        runs_.push_back(std::move(run));
        timeProgress->start(*this);
    }

protected:
    // Starts a run each time trigger fires and does atEnd at the end of every run.
    void timeAfter(Platform::SceneEvent<>& trigger, std::function<void()> atEnd) {
        listeners_ += trigger.addListener(*this, [this] { startTime(); });
        listeners_ += OnTimeEnd().addListener(*this, std::move(atEnd));
    }

    void onDisabled() override {
        for (const auto& run : runs_) {
            run->animation.stop();
        }
        LevelElementAdapter<TLevelElement>::onDisabled();
    }

private:
    struct Run {
        explicit Run(Animation::FloatAnimation made) : animation(std::move(made)) {}
        Animation::FloatAnimation animation;
        Platform::Connections listeners;
    };
    std::vector<std::unique_ptr<Run>> runs_;
    Platform::Connections listeners_;
};

} // namespace Tessaro::Game
