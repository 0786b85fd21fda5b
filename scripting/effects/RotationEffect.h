#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/ValueEffect.h"

namespace Tessaro::Effects {

// Drives the chosen axes of the target's rotation (Euler degrees) along the curve.
class RotationEffect : public ValueEffect {
public:
    Platform::Ref<Platform::Transform> target;
    bool local = false;
    bool x = false;
    bool y = false;
    bool z = false;

    static void describe(Platform::Serialization::TypeBuilder<RotationEffect>& type);

    void onValueChanged(float value) override;
};

} // namespace Tessaro::Effects
