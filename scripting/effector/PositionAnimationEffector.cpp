#include "scripting/effector/PositionAnimationEffector.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void PositionAnimationEffector::onCreate() {
    if (transform.isMissing()) {
        transform = Platform::Ref<Platform::Transform>(Component::transform());
    }
}

void PositionAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writePosition(*transform, local, x, y, z, value);
}

} // namespace Tessaro::Effector
