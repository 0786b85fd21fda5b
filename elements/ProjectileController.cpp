/*
 * Passes one launch on to two parts wired in the scene, the rotater and the move controller, and
 * keeps no flight state itself.
 */
#include "elements/ProjectileController.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ProjectileController::describe(Platform::Serialization::TypeBuilder<ProjectileController>& type) {
    type.field("onFire", &ProjectileController::onFire)
        .field("moveController", &ProjectileController::moveController)
        .field("directionRotater", &ProjectileController::directionRotater);
}

void ProjectileController::fire(const glm::vec3& direction, float accelerationTime, float velocity) {
    directionRotater.require().rotate(direction);
    moveController.require().accelerate(direction, accelerationTime, velocity);
    // Comes last, so listeners run after the turn and the acceleration were requested.
    getOnFire().invoke();
}

} // namespace Tessaro::Game
