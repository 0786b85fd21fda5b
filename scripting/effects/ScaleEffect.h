#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/ValueEffect.h"

namespace Tessaro::Effects {

// Drives the chosen axes of the target's local scale along the curve.
class ScaleEffect : public ValueEffect {
public:
    Platform::Ref<Platform::Transform> target;
    bool x = true;
    bool y = true;
    bool z = true;

    static void describe(Platform::Serialization::TypeBuilder<ScaleEffect>& type);

    void onValueChanged(float value) override;
};

} // namespace Tessaro::Effects
