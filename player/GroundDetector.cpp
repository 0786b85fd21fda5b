/*
 * Looks for ground by casting a ray along gravity from the centre of the lowest collider's box and
 * checking the tag of what it hits. isGrounded asks the object's character controller first and
 * uses the ray when that gives no yes. Each call measures afresh.
 */
#include "player/GroundDetector.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro {

void GroundDetector::describe(Platform::Serialization::TypeBuilder<GroundDetector>& type) {
    type.field("lowestCollider", &GroundDetector::lowestCollider)
        .field("raycastLayerMask", &GroundDetector::raycastLayerMask)
        .field("maxGroundedDistance", &GroundDetector::maxGroundedDistance)
        .field("tagMask", &GroundDetector::tagMask);
}

Platform::Collider* GroundDetector::getGround() const {
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
    Platform::Collider* foot = lowestCollider.get();
    if (!world || !foot) {
        return nullptr;
    }
    const Platform::Bounds box = foot->bounds();
    const glm::vec3 down = glm::normalize(world->gravity());
    // The ray has to cross the lower half of the box first: a half-height of 0.5 and a
    // maxGroundedDistance of 0.05 make it 0.55 long, which reaches 0.05 below the bottom.
    const Platform::RaycastHit hit =
        world->raycast(box.center, down, box.extents.y + maxGroundedDistance, raycastLayerMask, true);
    if (!hit) {
        return nullptr;
    }
    if (tagMask.empty()) {
        return hit.collider;
    }
    // Only this one hit is tested; with a tag outside the mask the answer is nullptr, and no
    // further collider is tried.
    const std::string& tag = hit.collider->sceneObject().tag();
    const bool tagged = std::any_of(tagMask.begin(), tagMask.end(), [&](Varnel::Engine::Tags t) {
        return Varnel::Engine::TagsExtension::getName(t) == tag;
    });
    return tagged ? hit.collider : nullptr;
}

bool GroundDetector::isGrounded() const {
    if (auto* controller = sceneObject().getComponent<Platform::CharacterController>()) {
        if (controller->isGrounded()) {
            return true;
        }
    }
    return getGround() != nullptr;
}

} // namespace Tessaro
