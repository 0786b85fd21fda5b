#pragma once

#include "platform/serialization/Describe.h"
#include "scripting/effector/AbstractEffector.h"

namespace Tessaro::Effector {

// Eases a value from startValue to endValue over duration seconds and hands on every step.
class ValueAnimationEffector : public AbstractEffector {
public:
    float startValue = 0.0f;
    float endValue = 0.0f;
    float duration = 0.0f; // seconds

    static void describe(Platform::Serialization::TypeBuilder<ValueAnimationEffector>& type);

    void doEffect() override;
    float getEffectDuration() override { return duration; }
    virtual void onValueChanged(float value) = 0;
};

} // namespace Tessaro::Effector
