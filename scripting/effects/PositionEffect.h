#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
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

    void onValueChanged(float value) override;
};

} // namespace Tessaro::Effects
