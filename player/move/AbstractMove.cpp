/*
 * Registers the scene fields of the move steps; speed is listed once, with the base, and the two
 * concrete moves add only what sets their target.
 */
#include "player/move/AbstractMove.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Move {

void AbstractMove::describe(Platform::Serialization::TypeBuilder<AbstractMove>& type) {
    type.field("speed", &AbstractMove::speed);
}

void FixedMove::describe(Platform::Serialization::TypeBuilder<FixedMove>& type) {
    type.field("targetPosition", &FixedMove::targetPosition);
}

void DeltaMove::describe(Platform::Serialization::TypeBuilder<DeltaMove>& type) {
    type.field("delta", &DeltaMove::delta);
}

} // namespace Tessaro::Move
