#include "scripting/effects/ScaleEffect.h"

#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effects {

void ScaleEffect::onValueChanged(float value) {
    AxisValueWriter::writeScale(*target, x, y, z, value);
}

} // namespace Tessaro::Effects
