#include "elements/CollisionMoveBoxInteractor.h"

#include <algorithm>

namespace Tessaro::Game {

namespace {

// Only what comes at the box along the push direction pushes it: its face meets the box's face
// across that direction and it closes in along it. Something sliding past with a face merely
// touching the box's side (a run along the next row, flush against it) is no push, whichever way
// the line between the centres snaps.
bool isPush(const Platform::Collision& collision, const glm::vec3& direction) {
    if (!(glm::dot(collision.relativeVelocity, direction) < 0.0f)) {
        return false;
    }
    return std::any_of(collision.contacts.begin(), collision.contacts.end(),
                       [&](const Platform::ContactPoint& point) { return glm::dot(point.normal, direction) > 0.5f; });
}

} // namespace

void CollisionMoveBoxInteractor::onContactBegin(const Platform::Collision& collision) {
    CollisionMoveBox& box = Adapted();
    Platform::Collider* other = collision.collider.get();
    Platform::Collider* outer = box.OuterCollider();
    if (!other || !outer) {
        return;
    }
    const glm::vec3 direction =
        EngineClassesExtension::toOneComponentXZVector(outer->bounds().center - other->bounds().center);
    if (!isPush(collision, direction) || !box.canSlideStart(direction)) {
        return;
    }
    ILevelElement* pusher = EngineClassesExtension::getOtherLevelElement(&collision);
    if (startInteraction<ICollisionMoveBoxPusher>(pusher)) {
        box.startSlideInDirection(direction);
    }
    endInteraction<ICollisionMoveBoxPusher>(pusher);
}

} // namespace Tessaro::Game
