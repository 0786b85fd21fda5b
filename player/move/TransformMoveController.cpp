/*
 * Describes to serialization the transform to move and the flag that picks its local or world
 * position.
 */
#include "player/move/TransformMoveController.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Move {

void TransformMoveController::describe(Platform::Serialization::TypeBuilder<TransformMoveController>& type) {
    type.field("transform", &TransformMoveController::transform).field("local", &TransformMoveController::local);
}

} // namespace Tessaro::Move
