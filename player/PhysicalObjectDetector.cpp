/*
 * Tells whether something solid lies within a given distance ahead of a box, casting one ray from
 * each origin that getRayOrigins supplies. An unsupported direction, a missing box and a missing
 * physics world all read as nothing ahead.
 */
#include "player/PhysicalObjectDetector.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void PhysicalObjectDetector::describe(Platform::Serialization::TypeBuilder<PhysicalObjectDetector>& type) {
    type.field("defaultMask", &PhysicalObjectDetector::defaultMask)
        .field("detectionBounds", &PhysicalObjectDetector::detectionBounds)
        .field("sideOffset", &PhysicalObjectDetector::sideOffset)
        .field("yOffset", &PhysicalObjectDetector::yOffset);
}

std::vector<glm::vec3> PhysicalObjectDetector::getRayOrigins(const glm::vec3& direction) const {
    const Platform::Collider* collider = detectionBounds.get();
    if (!collider) {
        return {};
    }
    const Platform::Bounds box = collider->bounds();
    const glm::vec3 min = box.min();
    const glm::vec3 max = box.max();
    const float s = sideOffset;
    const float y = min.y + yOffset;
    // For a box from (0, 0, 0) to (1, 2, 1) with both offsets at 0.1, +Z gives origins at x 0.9,
    // 0.1 and 0.5, all at y 0.1 and z 0.9. The side offset also draws the origins back from the
    // leading face, so a ray reaches that much less beyond it.
    if (direction == glm::vec3(0, 0, 1)) {
        return {{max.x - s, y, max.z - s}, {min.x + s, y, max.z - s}, {box.center.x, y, max.z - s}};
    }
    if (direction == glm::vec3(0, 0, -1)) {
        return {{max.x - s, y, min.z + s}, {min.x + s, y, min.z + s}, {box.center.x, y, min.z + s}};
    }
    if (direction == glm::vec3(1, 0, 0)) {
        return {{max.x - s, y, min.z + s}, {max.x - s, y, max.z - s}, {max.x - s, y, box.center.z}};
    }
    if (direction == glm::vec3(-1, 0, 0)) {
        return {{min.x + s, y, min.z + s}, {min.x + s, y, max.z - s}, {min.x + s, y, box.center.z}};
    }
    return {};
}

bool PhysicalObjectDetector::isPhysicalObjectInDistance(const glm::vec3& direction, float distance,
                                                        std::uint32_t layerMask) const {
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
    if (!world) {
        return false;
    }
    // One hit is enough, so the order of the origins does not affect the answer.
    for (const glm::vec3& origin : getRayOrigins(direction)) {
        if (world->raycast(origin, direction, distance, layerMask, true)) {
            return true;
        }
    }
    return false;
}

} // namespace Tessaro
