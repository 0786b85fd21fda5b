/*
 * Runs an eased animation on this component and passes each value to the derived class through
 * onValueChanged.
 */
#include "scripting/effector/ValueAnimationEffector.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/animation/ValueAnimation.h"

namespace Tessaro::Effector {

void ValueAnimationEffector::describe(Platform::Serialization::TypeBuilder<ValueAnimationEffector>& type) {
    type.abstractType()
        .field("startValue", &ValueAnimationEffector::startValue)
        .field("endValue", &ValueAnimationEffector::endValue)
        .field("duration", &ValueAnimationEffector::duration);
}

void ValueAnimationEffector::doEffect() {
    auto animation = Animation::ValueAnimation::easeInOutAnimation(startValue, endValue, duration);
    // The routine runs on this component and dies with it.
    animation.addOnValueChanged([this](float value) { onValueChanged(value); });
    // The local animation may go out of scope, since the routine shares its reports and listeners.
    // While this component is active and enabled, the first value arrives before play returns.
    animation.play(*this);
}

} // namespace Tessaro::Effector
