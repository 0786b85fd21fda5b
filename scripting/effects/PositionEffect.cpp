/*
 * Receives the curve values that ValueEffect produces while playing and writes each one to the
 * target's position through AxisValueWriter, which gets the axis flags and the choice of local
 * space.
 */
#include "scripting/effects/PositionEffect.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effects {

void PositionEffect::describe(Platform::Serialization::TypeBuilder<PositionEffect>& type) {
    type.field("target", &PositionEffect::target)
        .field("local", &PositionEffect::local)
        .field("x", &PositionEffect::x)
        .field("y", &PositionEffect::y)
        .field("z", &PositionEffect::z);
}

// Dereferences target for every value, so it has to be set and stay alive while the curve runs.
void PositionEffect::onValueChanged(float value) {
    AxisValueWriter::writePosition(*target, local, x, y, z, value);
}

} // namespace Tessaro::Effects
