#pragma once

#include "library/engine/IBehaviour.h"

#include <glm/glm.hpp>

namespace Tessaro::Move {

class IPositioned : public virtual IBehaviour {
public:
    virtual glm::vec3 Position() const = 0;
    virtual void setPosition(const glm::vec3& position) = 0;
};

class IMoving : public virtual IPositioned {
public:
    virtual glm::vec3 Velocity() const = 0;
};

// Something moved by setting its velocity: an impulse, or a blend to a constant velocity; it can
// be frozen with its velocity kept aside.
class IMoveable : public virtual IMoving {
public:
    virtual bool Freezed() const = 0;
    virtual void setFreezed(bool freezed) = 0;
    virtual void moveImpulse(const glm::vec3& velocity) = 0;
    virtual void moveConstant(const glm::vec3& velocity, float accelerationTime) = 0;
    virtual void stopMoving() = 0;
};

} // namespace Tessaro::Move
