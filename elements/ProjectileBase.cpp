/*
 * Drives a projectile through its IMoveable adapter: fire() readies the facet and launches it, and
 * onContactBegin() records the contact, tells the listeners, then halts the flight. Both look the
 * facet up anew and deal with its absence, fire() by raising and a contact by returning.
 */
#include "elements/ProjectileBase.h"

#include "library/tools/CommonTools.h"
#include "platform/physics/RigidBody.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/move/MoveableExtensions.h"

namespace Tessaro::Game {

void ProjectileBase::describe(Platform::Serialization::TypeBuilder<ProjectileBase>& type) {
    type.abstractType()
        .field("onImpact", &ProjectileBase::onImpact)
        .field("type", &ProjectileBase::type)
        .field("stopOnFire", &ProjectileBase::stopOnFire)
        .field("stopOnImpact", &ProjectileBase::stopOnImpact)
        .field("freezeOnImpact", &ProjectileBase::freezeOnImpact);
}

void ProjectileBase::onStart() {
    FireableBase::onStart();
    // One of the two is enough; this raises only when both are absent.
    if (!sceneObject().getComponent<Platform::RigidBody>() && !sceneObject().getComponent<Platform::Collider>()) {
        Varnel::Tools::CommonTools::throwException<Platform::MissingComponentException>(
            *this, "A Physical Component is required");
    }
    validateAdapterRequired<Move::IMoveable>(*this);
}

void ProjectileBase::fire(glm::vec3 direction, float velocity) {
    FireableBase::fire(direction, velocity);
    Move::IMoveable* moveable = Moveable();
    if (!moveable) {
        validateAdapterRequired<Move::IMoveable>(*this); // raises: fired before its first frame
        return;
    }
    if (moveable->Freezed()) {
        moveable->setFreezed(false);
    }
    // Has to precede the launch, or it would cancel the motion just given.
    if (stopOnFire) {
        moveable->stopMoving();
    }
    if (type == ProjectileTypes::Impulse) {
        Move::IMoveableExtension::moveImpulse(*moveable, direction, velocity);
    } else {
        Move::IMoveableExtension::moveConstant(*moveable, direction, velocity, 0.0f);
    }
}

void ProjectileBase::onContactBegin(const Platform::Collision& collision) {
    // Stored before the event is raised, so listeners can read this contact through
    // LastImpactCollision().
    lastImpactCollision = collision;
    OnImpact().invoke();
    // The listeners may have taken the moving part away.
    Move::IMoveable* moveable = Moveable();
    if (!moveable) {
        return;
    }
    if (freezeOnImpact) {
        moveable->setFreezed(true);
    }
    if (stopOnImpact) {
        moveable->stopMoving();
    }
}

} // namespace Tessaro::Game
