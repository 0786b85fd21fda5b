/*
 * Receives the curve values that ValueEffect produces while playing and writes each one to the
 * target's scale on the flagged axes. There is no choice of space.
 */
#include "scripting/effects/ScaleEffect.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effects {

void ScaleEffect::describe(Platform::Serialization::TypeBuilder<ScaleEffect>& type) {
    type.field("target", &ScaleEffect::target)
        .field("x", &ScaleEffect::x)
        .field("y", &ScaleEffect::y)
        .field("z", &ScaleEffect::z);
}

// Needs a live target for every value, not just at the start.
void ScaleEffect::onValueChanged(float value) {
    AxisValueWriter::writeScale(*target, x, y, z, value);
}

} // namespace Tessaro::Effects
