/*
 * Finds the level elements that own an object by climbing its parents, and positions and
 * constrains bodies that slide along X or Z. A slide ends in stopFlushAgainst: it halts the mover,
 * closes the gap to the obstacle with alignPhysicalPositionTo and then returns to the grid with
 * alignToGridBehind. Both of these measure one box enclosing the object's solid colliders and
 * shift the transform directly. No state is kept between calls.
 */
#include "player/EngineClassesExtension.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/physics/Box.h"
#include "player/GroundDetector.h"
#include "player/move/RigidbodyMoveController.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace Tessaro {

// Elements come nearest first: the object's own, then its parent's, and so on. The climb ends at a
// destroyed object, and a null start gives an empty list.
std::vector<ILevelElement*> EngineClassesExtension::getLevelElements(const Platform::SceneObject* sceneObject) {
    std::vector<ILevelElement*> found;
    for (const Platform::SceneObject* at = sceneObject; at && !at->isDestroyed(); at = at->parent()) {
        for (ILevelElement* element : at->getComponents<ILevelElement>()) {
            found.push_back(element);
        }
    }
    return found;
}

ILevelElement* EngineClassesExtension::getLevelElement(const Platform::SceneObject* sceneObject) {
    for (const Platform::SceneObject* at = sceneObject; at && !at->isDestroyed(); at = at->parent()) {
        if (ILevelElement* element = at->getComponent<ILevelElement>()) {
            return element;
        }
    }
    return nullptr;
}

// A null or destroyed component is turned away before its object is asked for.
ILevelElement* EngineClassesExtension::getLevelElement(const Platform::Component* component) {
    return component && !component->isDestroyed() ? getLevelElement(&component->sceneObject()) : nullptr;
}

ILevelElement* EngineClassesExtension::getOtherLevelElement(const Platform::Collision* collision) {
    return collision ? getLevelElement(collision->collider.get()) : nullptr;
}

namespace {

// The world boxes of the object's and its children's colliders that block.
std::vector<Platform::Bounds> solidBoxes(const Platform::SceneObject& sceneObject) {
    std::vector<Platform::Bounds> boxes;
    for (const Platform::Collider* collider : sceneObject.getComponentsInChildren<Platform::Collider>()) {
        if (!collider->isTrigger()) {
            boxes.push_back(collider->bounds());
        }
    }
    return boxes;
}

// Needs at least one box, since the first one seeds both corners; both callers deal with an empty
// list beforehand.
Platform::Bounds enclosing(const std::vector<Platform::Bounds>& boxes) {
    glm::vec3 min = boxes.front().min();
    glm::vec3 max = boxes.front().max();
    for (const Platform::Bounds& box : boxes) {
        min = glm::min(min, box.min());
        max = glm::max(max, box.max());
    }
    return Platform::Bounds::fromMinMax(min, max);
}

std::string formatted(const glm::vec3& v) {
    return fmt::format("({:.5f}, {:.5f}, {:.5f})", v.x, v.y, v.z);
}

} // namespace

glm::vec3 EngineClassesExtension::getAlignTranslation(const Platform::Bounds& box, const Platform::Bounds& target,
                                                      const glm::vec3& direction) {
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            glm::vec3 unit(0.0f);
            unit[axis] = sign;
            if (direction != unit) {
                continue;
            }
            glm::vec3 translation(0.0f);
            // Along +X, a box ending at 2.0 and a target starting at 2.3 give +0.3, which closes
            // the gap. If the target starts at 1.9 the result is -0.1, which backs the box out of
            // the overlap. The other two axes stay zero, so a sideways offset between the boxes is
            // kept.
            translation[axis] = sign > 0 ? target.min()[axis] - box.max()[axis] : target.max()[axis] - box.min()[axis];
            return translation;
        }
    }
    return glm::vec3(0.0f);
}

void EngineClassesExtension::alignPhysicalPositionTo(Platform::SceneObject& sceneObject,
                                                     const Platform::SceneObject& target, const glm::vec3& direction) {
    const std::vector<Platform::Bounds> own = solidBoxes(sceneObject);
    const std::vector<Platform::Bounds> targets = solidBoxes(target);
    if (own.empty() || targets.empty()) {
        Varnel::Tools::CommonTools::throwException<Platform::ArgumentException>(
            "EngineClassesExtension", fmt::format("Game Object {0} or Game Object {1} and their children have no "
                                                  "Colliders attached.",
                                                  sceneObject.name(), target.name()));
    }
    // Only the extreme along the direction's axis matters, so the enclosing boxes stand for the sets.
    sceneObject.transform().translate(getAlignTranslation(enclosing(own), enclosing(targets), direction));
    Platform::Log::debug("Set Position of {0} to {1} next to {2} on position {3}", sceneObject.name(),
                         formatted(sceneObject.transform().position()), target.name(),
                         formatted(target.transform().position()));
}

void EngineClassesExtension::stopFlushAgainst(Platform::SceneObject& sceneObject, Move::RigidbodyMoveController& mover,
                                              const Platform::SceneObject* target, const glm::vec3& direction) {
    // The mover's drive and the body's velocity are ended separately, and both before the object
    // is placed, so that it is put down at rest.
    mover.stop();
    if (Platform::RigidBody* body = mover.Rigidbody()) {
        body->setVelocity(glm::vec3(0.0f));
    }
    // This comes before the grid step, which measures from the front face as the alignment leaves
    // it. In the reverse order the alignment would push the object off the grid again.
    if (target) {
        alignPhysicalPositionTo(sceneObject, *target, direction);
    }
    // Stopped over a hole (against a raised bridge across it, say), it drops in where it stopped:
    // going back would pull it out over the edge it had already left.
    const GroundDetector* ground = mover.groundDetector.get();
    // A mover without a ground detector counts as standing on ground and is snapped too.
    if (!ground || ground->isGrounded()) {
        alignToGridBehind(sceneObject, direction);
    }
}

void EngineClassesExtension::alignToGridBehind(Platform::SceneObject& sceneObject, const glm::vec3& direction) {
    // A direction without an x part is taken as Z for the moment. The check below then turns away
    // a vertical part, a second horizontal part and any length but one, the zero vector included.
    // The index 2 - axis is the other horizontal axis, as 0 and 2 swap.
    const int axis = direction.x != 0 ? 0 : 2;
    const float sign = direction[axis] > 0 ? 1.0f : -1.0f;
    if (direction.y != 0 || direction[2 - axis] != 0 || std::abs(direction[axis]) != 1.0f) {
        return;
    }
    const std::vector<Platform::Bounds> own = solidBoxes(sceneObject);
    if (own.empty()) {
        return;
    }
    const Platform::Bounds bounds = enclosing(own);
    const float front = sign > 0 ? bounds.max()[axis] : bounds.min()[axis];
    // Faces lie at (k + 0.5) cells. Within the physics' touching tolerance a face counts as reached,
    // so a face met exactly does not send the object a whole cell back for a rounding error.
    const float cells = front / GRID_CELL_SIZE - 0.5f + sign * Platform::Box::Tolerance;
    // Rounding goes against the direction of travel. Leaving the small tolerance aside, a front at
    // 3.2 moving along +X gives cells = 2.7, floor 2 and a face at 2.5, so the object moves by
    // -0.7. Along -X a front at -3.2 gives -3.7, ceil -3 and a face at -2.5, a move of +0.7. A
    // front just short of a face, within the tolerance, is moved forward onto it.
    const float face = ((sign > 0 ? std::floor(cells) : std::ceil(cells)) + 0.5f) * GRID_CELL_SIZE;
    glm::vec3 translation(0.0f);
    translation[axis] = face - front;
    if (translation[axis] != 0) {
        sceneObject.transform().translate(translation);
    }
}

glm::vec3 EngineClassesExtension::getHorizontalVelocityRelativeToGround(const Move::AbstractMoveController& mover) {
    glm::vec3 velocity = mover.getVelocityRelativeToGround();
    velocity.y = 0.0f;
    return velocity;
}

// An axis is frozen when its part of the direction is exactly zero: (1, 0, 0) freezes Z, (0, 0, 1)
// freezes X, a zero vector freezes both and a diagonal neither. Y is left free so that the body
// can still fall.
void EngineClassesExtension::setConstraintsForXZDirection(Platform::RigidBody& rigidbody, const glm::vec3& direction,
                                                          bool rotateable) {
    using Platform::RigidBodyConstraints;
    RigidBodyConstraints constraints = rotateable ? RigidBodyConstraints::None : RigidBodyConstraints::FreezeRotation;
    if (direction.x == 0) {
        constraints = constraints | RigidBodyConstraints::FreezePositionX;
    }
    if (direction.z == 0) {
        constraints = constraints | RigidBodyConstraints::FreezePositionZ;
    }
    rigidbody.setConstraints(constraints);
}

glm::vec3 EngineClassesExtension::toOneComponentXZVector(const glm::vec3& v) {
    // In double precision, where the diagonals come out at exactly 45° and 135°.
    const double alpha = Varnel::Engine::EngineTools::angleBetween(glm::dvec3(1, 0, 0), glm::dvec3(v.x, 0, v.z));
    if (alpha <= 45) {
        return {1, 0, 0};
    }
    // The angle from +X does not tell +Z from -Z, so the sign of z decides: (1, 0, -2) lies at
    // about 63° and gives -Z. Both limits are inclusive, so (1, 0, 1) at 45° gives +X and (-1, 0,
    // 1) at 135° gives +Z.
    if (alpha <= 135) {
        return v.z > 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1);
    }
    return {-1, 0, 0};
}

} // namespace Tessaro
