#include "scripting/effector/PositionAnimationEffector.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void PositionAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writePosition(*transform, local, x, y, z, value);
}

} // namespace Tessaro::Effector
