#include "elements/CollisionMoveBoxInteractor.h"

namespace Tessaro::Game {

void CollisionMoveBoxInteractor::onContactBegin(const Platform::Collision& collision) {
    CollisionMoveBox& box = Adapted();
    Platform::Collider* other = collision.collider.get();
    Platform::Collider* outer = box.OuterCollider();
    if (!other || !outer) {
        return;
    }
    const glm::vec3 direction =
        EngineClassesExtension::toOneComponentXZVector(outer->bounds().center - other->bounds().center);
    if (!box.canSlideStart(direction)) {
        return;
    }
    ILevelElement* pusher = EngineClassesExtension::getOtherLevelElement(&collision);
    if (startInteraction<ICollisionMoveBoxPusher>(pusher)) {
        box.startSlideInDirection(direction);
    }
    endInteraction<ICollisionMoveBoxPusher>(pusher);
}

} // namespace Tessaro::Game
