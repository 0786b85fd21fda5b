/*
 * Turns its own object to face each new direction, then stores the direction and announces it.
 */
#include "player/motion/TransformDirectionable.h"

#include "platform/serialization/TypeRegistry.h"
#include "player/motion/DirectionRotator.h"

namespace Tessaro::Move {

void TransformDirectionable::describe(Platform::Serialization::TypeBuilder<TransformDirectionable>& type) {
    type.field("initialDirection", &TransformDirectionable::initialDirection)
        .field("targetRotationTransform", &TransformDirectionable::targetRotationTransform)
        .field("direction", &TransformDirectionable::direction)
        .operation("setDirection", &TransformDirectionable::setDirection);
}

// The turn is measured from initialDirection, not from the last direction, so earlier calls leave
// no trace in the result.
void TransformDirectionable::setDirection(const glm::vec3& value) {
    if (!DirectionRotator::face(*this, initialDirection, value)) {
        return;
    }
    // Stored before the event, so listeners reading Direction get the new value, at the length it
    // was given.
    direction = value;
    OnDirectionChanged().invoke();
}

} // namespace Tessaro::Move
