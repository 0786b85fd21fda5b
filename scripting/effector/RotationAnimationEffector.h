#pragma once

#include "platform/serialization/Describe.h"
#include "scripting/effector/TransformAnimationEffector.h"

namespace Tessaro::Effector {

// Eases the chosen axes of a transform's rotation (Euler degrees); its own transform unless one is set.
class RotationAnimationEffector : public TransformAnimationEffector {
public:
    bool local = false;
    bool x = false;
    bool y = false;
    bool z = false;

    static void describe(Platform::Serialization::TypeBuilder<RotationAnimationEffector>& type);

    void onValueChanged(float value) override;
};

} // namespace Tessaro::Effector
