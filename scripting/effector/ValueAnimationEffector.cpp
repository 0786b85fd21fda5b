#include "scripting/effector/ValueAnimationEffector.h"

#include "scripting/animation/ValueAnimation.h"

namespace Tessaro::Effector {

void ValueAnimationEffector::doEffect() {
    auto animation = Animation::ValueAnimation::easeInOutAnimation(startValue, endValue, duration);
    // The routine runs on this component and dies with it.
    animation.addOnValueChanged([this](float value) { onValueChanged(value); });
    animation.play(*this);
}

} // namespace Tessaro::Effector
