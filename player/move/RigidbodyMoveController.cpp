/*
 * Describes the controller's body reference to serialization under a fixed field name.
 */
#include "player/move/RigidbodyMoveController.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Move {

void RigidbodyMoveController::describe(Platform::Serialization::TypeBuilder<RigidbodyMoveController>& type) {
    type.field("rigidbody", &RigidbodyMoveController::rigidbody);
}

} // namespace Tessaro::Move
