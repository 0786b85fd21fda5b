#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/ValueEffect.h"

namespace Tessaro::Effects {

// Drives the chosen axes of the target's position along the curve.
class PositionEffect : public ValueEffect {
public:
    Platform::Ref<Platform::Transform> target;
    bool local = true;
    bool x = false;
    bool y = false;
    bool z = false;

    static void describe(Platform::Serialization::TypeBuilder<PositionEffect>& type);

    void onValueChanged(float value) override;
};

} // namespace Tessaro::Effects
