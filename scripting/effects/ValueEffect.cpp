#include "scripting/effects/ValueEffect.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/animation/ValueAnimation.h"

#include <algorithm>

namespace Tessaro::Effects {

void ValueEffect::describe(Platform::Serialization::TypeBuilder<ValueEffect>& type) {
    type.abstractType().field("animationCurve", &ValueEffect::animationCurve);
}

void ValueEffect::doPlayEffect() {
    Animation::ValueAnimation animation(animationCurve);
    // The routine runs on this component and dies with it, so `this` outlives every call.
    animation.addOnValueChanged([this](float value) { onValueChanged(value); });
    animation.play(*this);
}

float ValueEffect::getDuration() {
    float last = 0.0f;
    for (const Platform::Keyframe& key : animationCurve.keys()) {
        last = std::max(last, key.time);
    }
    return last;
}

} // namespace Tessaro::Effects
