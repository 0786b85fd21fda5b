#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "scripting/effector/ValueAnimationEffector.h"

namespace Tessaro::Effector {

// What the position, rotation and scale effectors share: the transform they drive, their own
// unless the scene names another.
class TransformAnimationEffector : public ValueAnimationEffector {
public:
    // Named like the scene field; it hides the component's own transform() in these classes.
    Platform::Ref<Platform::Transform> transform;

    static void describe(Platform::Serialization::TypeBuilder<TransformAnimationEffector>& type);

protected:
    void onCreate() override {
        if (transform.isMissing()) {
            transform = Platform::Ref<Platform::Transform>(Component::transform());
        }
    }
};

} // namespace Tessaro::Effector
