/*
 * Carries out a character's move at once, through the physics world if one is found, otherwise by
 * applying the whole displacement and setting the result state here.
 */
#include "platform/physics/CharacterController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace Platform {

CollisionFlags CharacterController::move(const glm::vec3& displacement) {
    // A move refused here or while inactive returns None but leaves the stored velocity, grounded
    // state and flags unchanged.
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
        Log::error("{}: ignored a character move that is not finite", sceneObject().name());
        return CollisionFlags::None;
    }
    if (!isActiveAndEnabled()) {
        return CollisionFlags::None;
    }
    if (PhysicsWorld* world = PhysicsWorld::find()) {
        return world->moveCharacter(*this, displacement);
    }
    // No physics world: nothing to collide with.
    transform().translate(displacement);
    const float seconds = engine().time().deltaTime();
    // A zero frame time gives zero velocity instead of dividing by zero; 0.5 units in 0.02 s gives
    // 25.
    velocity_ = seconds > 0 ? displacement / seconds : glm::vec3(0.0f);
    grounded_ = false;
    flags_ = CollisionFlags::None;
    return flags_;
}

} // namespace Platform
