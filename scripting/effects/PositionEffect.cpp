#include "scripting/effects/PositionEffect.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effects {

void PositionEffect::onValueChanged(float value) {
    AxisValueWriter::writePosition(*target, local, x, y, z, value);
}

} // namespace Tessaro::Effects
