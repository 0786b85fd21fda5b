#include "scripting/effector/ScaleAnimationEffector.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void ScaleAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writeScale(*transform, x, y, z, value);
}

} // namespace Tessaro::Effector
