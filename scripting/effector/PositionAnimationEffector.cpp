/*
 * Writes each eased value into the chosen axes of the transform's position, local or world.
 */
#include "scripting/effector/PositionAnimationEffector.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void PositionAnimationEffector::describe(Platform::Serialization::TypeBuilder<PositionAnimationEffector>& type) {
    type.field("local", &PositionAnimationEffector::local)
        .field("x", &PositionAnimationEffector::x)
        .field("y", &PositionAnimationEffector::y)
        .field("z", &PositionAnimationEffector::z);
}

// The value is a coordinate, not an offset, and every chosen axis gets the same one.
void PositionAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writePosition(*transform, local, x, y, z, value);
}

} // namespace Tessaro::Effector
