#pragma once

#include "scripting/effector/TransformAnimationEffector.h"

namespace Tessaro::Effector {

// Eases the chosen axes of a transform's local scale; its own transform unless one is set.
class ScaleAnimationEffector : public TransformAnimationEffector {
public:
    bool x = true;
    bool y = true;
    bool z = true;

    void onValueChanged(float value) override;
};

} // namespace Tessaro::Effector
