#include "scripting/effector/RotationAnimationEffector.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void RotationAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writeRotation(*transform, local, x, y, z, value);
}

} // namespace Tessaro::Effector
