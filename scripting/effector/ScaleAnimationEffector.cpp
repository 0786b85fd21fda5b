/*
 * Writes each eased value into the chosen axes of the transform's local scale.
 */
#include "scripting/effector/ScaleAnimationEffector.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effector {

void ScaleAnimationEffector::describe(Platform::Serialization::TypeBuilder<ScaleAnimationEffector>& type) {
    type.field("x", &ScaleAnimationEffector::x)
        .field("y", &ScaleAnimationEffector::y)
        .field("z", &ScaleAnimationEffector::z);
}

// With the default flags all three axes get the same value, which makes the scale uniform.
void ScaleAnimationEffector::onValueChanged(float value) {
    Effects::AxisValueWriter::writeScale(*transform, x, y, z, value);
}

} // namespace Tessaro::Effector
