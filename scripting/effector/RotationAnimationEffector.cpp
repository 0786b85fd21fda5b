/*
 * Writes each eased value into the chosen Euler angles of the transform, local or world.
 */
#include "scripting/effector/RotationAnimationEffector.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void RotationAnimationEffector::describe(Platform::Serialization::TypeBuilder<RotationAnimationEffector>& type) {
    type.field("local", &RotationAnimationEffector::local)
        .field("x", &RotationAnimationEffector::x)
        .field("y", &RotationAnimationEffector::y)
        .field("z", &RotationAnimationEffector::z);
}

// The angles of the other axes are read from the transform again at every step, not remembered
// from the start.
void RotationAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writeRotation(*transform, local, x, y, z, value);
}

} // namespace Tessaro::Effector
