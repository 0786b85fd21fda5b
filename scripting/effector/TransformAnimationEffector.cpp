/*
 * Registers the transform that the position, rotation and scale effectors drive, and marks their
 * shared base as abstract.
 */
#include "scripting/effector/TransformAnimationEffector.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effector {

void TransformAnimationEffector::describe(Platform::Serialization::TypeBuilder<TransformAnimationEffector>& type) {
    type.abstractType().field("transform", &TransformAnimationEffector::transform);
}

} // namespace Tessaro::Effector
