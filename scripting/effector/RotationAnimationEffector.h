#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "scripting/effector/ValueAnimationEffector.h"

namespace Tessaro::Effector {

// Eases the chosen axes of a transform's rotation (Euler degrees); its own transform unless one is set.
class RotationAnimationEffector : public ValueAnimationEffector {
public:
    // Named like the scene field; it hides the component's own transform() in this class.
    Platform::Ref<Platform::Transform> transform;
    bool local = false;
    bool x = false;
    bool y = false;
    bool z = false;

    void onValueChanged(float value) override;

protected:
    void onCreate() override;
};

} // namespace Tessaro::Effector
