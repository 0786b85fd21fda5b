#pragma once

#include "elements/ILevelElement.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Slider.h"
#include "scripting/animation/FloatAnimation.h"

#include <glm/glm.hpp>

namespace Tessaro::Game {

// Shows the piece's timer on a slider: the bar scales in when a run starts, follows the time as a
// fraction of the timer's Time (draining with a countdown) and scales out and hides at the end.
class TimedProgressEffector : public LevelElementAdapter<ILevelElement> {
public:
    Platform::Ref<Platform::Slider> progressBar;
    // Values: a factor of the bar's scale.
    Animation::FloatAnimation progressFadIn;
    // Built before the first frame: the fade-in backwards.
    Animation::FloatAnimation progressFadeOut;
    glm::vec3 initialScale{1.0f};

    static void describe(Platform::Serialization::TypeBuilder<TimedProgressEffector>& type);

protected:
    void onStart() override;

private:
    void scaleBar(float factor);

    Platform::Connections listeners_;
};

} // namespace Tessaro::Game
