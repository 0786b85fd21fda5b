/*
 * Drives a slider with linear float animations, one per startTime call. Each call drops finished
 * runs, builds a new one, connects its listeners, stores it in runs_ and only then starts it,
 * forwards or reversed.
 */
#include "ui/presenter/TimedProgressBar.h"

#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro::UI {

void TimedProgressBar::describe(Platform::Serialization::TypeBuilder<TimedProgressBar>& type) {
    type.field("onTimeStart", &TimedProgressBar::onTimeStart)
        .field("onTimeEnd", &TimedProgressBar::onTimeEnd)
        .field("slider", &TimedProgressBar::slider)
        .field("time", &TimedProgressBar::time)
        .field("fill", &TimedProgressBar::fill)
        .operation("startTime", &TimedProgressBar::startTime);
}

void TimedProgressBar::startTime() {
    slider.require();
    // Runs that have ended (or died with a deactivation) are let go here rather than from inside
    // their own routine.
    std::erase_if(runs_, [](const Run& run) { return !run.animation->routine.isRunning(); });

    Run run{std::make_unique<Animation::FloatAnimation>(Animation::FloatAnimation::linear(0.0f, 1.0f, time)), {}};
    // Refers to the heap object the unique_ptr owns, so it stays valid when run is moved into
    // runs_ below.
    Animation::FloatAnimation& started = *run.animation;
    run.listeners += started.OnAnimationStart().addListener([this] { OnTimeStart().invoke(); });
    run.listeners += started.OnValueChanged().addListener([this](float value) {
        // Looked up again for each value: while the reference yields no slider, the value is
        // dropped and nothing is raised.
        if (Platform::Slider* target = slider.get()) {
            target->setValue(value);
        }
    });
    run.listeners += started.OnAnimationEnd().addListener([this] { OnTimeEnd().invoke(); });
    runs_.push_back(std::move(run));
    if (fill) {
        started.start(*this);
    } else {
        started.startReversed(*this);
    }
}

} // namespace Tessaro::UI
