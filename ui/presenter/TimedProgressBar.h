#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Slider.h"
#include "scripting/animation/FloatAnimation.h"

#include <memory>
#include <vector>

namespace Tessaro::UI {

// A slider that fills from 0 to 1 (or with fill cleared empties from 1 to 0) linearly over `time`
// seconds of game time, for countdowns. Each run raises onTimeStart before startTime returns and
// onTimeEnd one frame after its last value, slightly short of the end. Runs are routines of the bar:
// a new run does not stop an earlier one (both write the slider), and deactivating the bar's object
// ends them without onTimeEnd.
class TimedProgressBar : public BehaviourBase {
public:
    std::unique_ptr<Platform::SceneEvent<>> onTimeStart;
    std::unique_ptr<Platform::SceneEvent<>> onTimeEnd;
    Platform::Ref<Platform::Slider> slider;
    float time = 1.0f;
    bool fill = false;

    static void describe(Platform::Serialization::TypeBuilder<TimedProgressBar>& type);

    Platform::SceneEvent<>& OnTimeStart() { return Platform::createdOnFirstUse(onTimeStart); }
    Platform::SceneEvent<>& OnTimeEnd() { return Platform::createdOnFirstUse(onTimeEnd); }
    float Time() const { return time; }
    void setTime(float seconds) { time = seconds; }

    // A missing slider raises MissingReferenceException before anything is raised.
    void startTime();

private:
    struct Run {
        // Owns the run's routine.
        std::unique_ptr<Animation::FloatAnimation> animation;
        Platform::Connections listeners;
    };
    // The runs still going, and those ended since the last start.
    std::vector<Run> runs_;
};

} // namespace Tessaro::UI
