#pragma once

#include "elements/ILevelElement.h"
#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <glm/glm.hpp>

#include <vector>

namespace Tessaro {
namespace Move {
class AbstractMoveController;
class RigidbodyMoveController;
} // namespace Move

// Finding the level element that owns a collider, a contact or an object: the object itself first,
// then its parent and so on up to the root; on each, every ILevelElement component in order.
// Also the grid snap that puts objects flush against each other, the quantising of a vector to one
// horizontal axis, the freezes that keep a sliding body on its axis, and the end of a slide that
// the player's runs and the push boxes share.
class EngineClassesExtension {
public:
    EngineClassesExtension() = delete;

    static ILevelElement* getLevelElement(const Platform::SceneObject* sceneObject);
    static ILevelElement* getLevelElement(const Platform::Component* component);
    static bool isLevelElement(const Platform::SceneObject* sceneObject) { return getLevelElement(sceneObject); }
    static bool isLevelElement(const Platform::Component* component) { return getLevelElement(component); }
    static std::vector<ILevelElement*> getLevelElements(const Platform::SceneObject* sceneObject);
    static std::vector<ILevelElement*> getLevelElementsAsEnumerable(const Platform::SceneObject* sceneObject) {
        return getLevelElements(sceneObject);
    }
    // The element owning the contact's other collider; none when the record or collider is gone.
    static ILevelElement* getOtherLevelElement(const Platform::Collision* collision);
    static bool isLevelElementCollision(const Platform::Collision* collision) {
        return getOtherLevelElement(collision);
    }

    // The translation that makes the box's face pointing along the direction touch the target's
    // opposite face; zero for anything but the six unit axis vectors (compared exactly).
    static glm::vec3 getAlignTranslation(const Platform::Bounds& box, const Platform::Bounds& target,
                                         const glm::vec3& direction);
    // Moves the object at once (no physics move) so that its solid colliders, children's included,
    // sit flush against the target's along the direction. Raises ArgumentException, moving nothing,
    // when either side has no solid collider.
    static void alignPhysicalPositionTo(Platform::SceneObject& sceneObject, const Platform::SceneObject& target,
                                        const glm::vec3& direction);
    // The block grid along X and Z: unit cells centred on whole numbers, so their faces lie halfway.
    static constexpr float GRID_CELL_SIZE = 1.0f;

    // Ends a slide that met something: the mover's motions stop, its body loses its velocity and
    // the object moves flush against the target along the direction (without a target it stays),
    // then, unless the mover's ground detector finds nothing under it, back onto the grid
    // (alignToGridBehind).
    static void stopFlushAgainst(Platform::SceneObject& sceneObject, Move::RigidbodyMoveController& mover,
                                 const Platform::SceneObject* target, const glm::vec3& direction);
    // Moves the object back along the horizontal axis direction until the face of its solid bounds
    // that leads along it lies on a face of the block grid, at most one cell: something that stopped
    // against a piece thinner than its cell would otherwise stand off the grid for every later slide.
    // Nothing moves for another direction or an object without solid colliders.
    static void alignToGridBehind(Platform::SceneObject& sceneObject, const glm::vec3& direction);
    // The mover's velocity relative to its ground without the vertical part: a slide's speed.
    static glm::vec3 getHorizontalVelocityRelativeToGround(const Move::AbstractMoveController& mover);
    // Replaces the body's freezes so that it only moves along the direction's horizontal axis and Y.
    static void setConstraintsForXZDirection(Platform::RigidBody& rigidbody, const glm::vec3& direction,
                                             bool rotateable);
    // +X up to 45° from +X, −X beyond 135°, ±Z between by the sign of z; a zero vector gives +X.
    static glm::vec3 toOneComponentXZVector(const glm::vec3& v);
};

} // namespace Tessaro
