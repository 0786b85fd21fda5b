/*
 * Receives the curve values that ValueEffect produces while playing and passes each one to
 * AxisValueWriter as a rotation in degrees, along with the axis flags and the choice of local
 * space.
 */
#include "scripting/effects/RotationEffect.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effects {

void RotationEffect::describe(Platform::Serialization::TypeBuilder<RotationEffect>& type) {
    type.field("target", &RotationEffect::target)
        .field("local", &RotationEffect::local)
        .field("x", &RotationEffect::x)
        .field("y", &RotationEffect::y)
        .field("z", &RotationEffect::z);
}

// Runs once per curve value and dereferences target each time, so the target must last as long as
// the curve.
void RotationEffect::onValueChanged(float value) {
    AxisValueWriter::writeRotation(*target, local, x, y, z, value);
}

} // namespace Tessaro::Effects
