#pragma once

#include "platform/serialization/Describe.h"
#include "scripting/effector/TransformAnimationEffector.h"

namespace Tessaro::Effector {

// Eases the chosen axes of a transform's local scale; its own transform unless one is set.
class ScaleAnimationEffector : public TransformAnimationEffector {
public:
    bool x = true;
    bool y = true;
    bool z = true;

    static void describe(Platform::Serialization::TypeBuilder<ScaleAnimationEffector>& type);

    void onValueChanged(float value) override;
};

} // namespace Tessaro::Effector
