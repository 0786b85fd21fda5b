#include "scripting/effector/RotationAnimationEffector.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void RotationAnimationEffector::onCreate() {
    if (transform.isMissing()) {
        transform = Platform::Ref<Platform::Transform>(Component::transform());
    }
}

void RotationAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writeRotation(*transform, local, x, y, z, value);
}

} // namespace Tessaro::Effector
