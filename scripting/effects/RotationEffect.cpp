#include "scripting/effects/RotationEffect.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effects {

void RotationEffect::onValueChanged(float value) {
    AxisValueWriter::writeRotation(*target, local, x, y, z, value);
}

} // namespace Tessaro::Effects
