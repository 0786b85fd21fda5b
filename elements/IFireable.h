#pragma once

#include "elements/ILevelElement.h"
#include "platform/Event.h"
#include "platform/physics/Collider.h"

#include <glm/glm.hpp>

namespace Tessaro {

// A piece that can be fired along a direction at a speed. Derived virtually, so a piece built on
// LevelElement stays one ILevelElement.
class IFireable : public virtual ILevelElement {
public:
    virtual Platform::SceneEvent<>& OnFired() = 0;
    virtual glm::vec3 FireDirection() const = 0;
    virtual float FireVelocity() const = 0;
    virtual void fire(glm::vec3 direction, float velocity) = 0;
};

// A fired piece that impacts on contact.
class IProjectile : public virtual IFireable {
public:
    virtual Platform::SceneEvent<>& OnImpact() = 0;
    // The contact of the last impact, or nullptr before one.
    virtual const Platform::Collision* LastImpactCollision() const = 0;
};

} // namespace Tessaro
