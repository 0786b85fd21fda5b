/*
 * Uses one box sweep for two decisions: whether a slide may start and whether a contact ends it.
 * Callers ask canSlideStart() before startSlideInDirection(), which checks nothing itself.
 * Velocity is taken relative to the ground, so a box carried along by moving ground counts as
 * resting.
 */
#include "elements/CollisionMoveBox.h"

#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/EngineClassesExtension.h"

namespace Tessaro::Game {

void CollisionMoveBox::describe(Platform::Serialization::TypeBuilder<CollisionMoveBox>& type) {
    type.field("onSlideStart", &CollisionMoveBox::onSlideStart)
        .field("onSlideEnd", &CollisionMoveBox::onSlideEnd)
        .field("moveController", &CollisionMoveBox::moveController)
        .field("outerCollider", &CollisionMoveBox::outerCollider)
        .field("slideSpeed", &CollisionMoveBox::slideSpeed)
        .field("accelerationTime", &CollisionMoveBox::accelerationTime)
        .field("slideCanStartDistance", &CollisionMoveBox::slideCanStartDistance);
}

namespace {

// The sweep leaves out the outer 5 % on every side, so neighbours that only graze the box's
// edges do not count as in the way.
constexpr float SWEEP_SIZE_FACTOR = 0.9f;

} // namespace

bool CollisionMoveBox::canSlideStart(const glm::vec3& direction) {
    if (EngineClassesExtension::getHorizontalVelocityRelativeToGround(*moveController) != glm::vec3(0.0f)) {
        return false;
    }
    return isPossibleMoveDirection(EngineClassesExtension::toOneComponentXZVector(direction));
}

void CollisionMoveBox::startSlideInDirection(const glm::vec3& direction) {
    moveController->accelerate(EngineClassesExtension::toOneComponentXZVector(direction), accelerationTime, slideSpeed);
    OnSlideStart().invoke();
}

bool CollisionMoveBox::isPossibleMoveDirection(const glm::vec3& direction) {
    return !raycastDirection(direction);
}

Platform::RaycastHit CollisionMoveBox::raycastDirection(const glm::vec3& direction) {
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
    // An empty hit reads as a free path.
    if (!world || !outerCollider) {
        return {};
    }
    const Platform::Bounds bounds = outerCollider->bounds();
    // The shrunken box also starts behind the real face: for a box 1 wide, the swept face runs
    // from 0.45 to 0.65 off the centre, so a distance of 0.2 reaches 0.15 beyond the box.
    return world->boxCast(bounds.center, bounds.extents * SWEEP_SIZE_FACTOR, direction, slideCanStartDistance,
                          Platform::Layers::AllLayers, true);
}

void CollisionMoveBox::onContactBegin(const Platform::Collision&) {
    const glm::vec3 velocity = EngineClassesExtension::getHorizontalVelocityRelativeToGround(*moveController);
    // A contact on a resting box, such as a pusher's touch, ends no slide and raises no event.
    if (velocity == glm::vec3(0.0f)) {
        return;
    }
    const glm::vec3 direction = EngineClassesExtension::toOneComponentXZVector(velocity);
    const Platform::RaycastHit hit = raycastDirection(direction);
    // Contacts beside or below the box leave the sweep along its motion empty, and the slide goes
    // on.
    if (!hit) {
        return;
    }
    EngineClassesExtension::stopFlushAgainst(sceneObject(), *moveController, &hit.collider->sceneObject(), direction);
    OnSlideEnd().invoke();
}

} // namespace Tessaro::Game
