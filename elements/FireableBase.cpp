#include "elements/FireableBase.h"

#include "platform/serialization/TypeRegistry.h"
#include "player/motion/IDirectionable.h"

namespace Tessaro::Game {

void FireableBase::describe(Platform::Serialization::TypeBuilder<FireableBase>& type) {
    type.abstractType()
        .field("onFired", &FireableBase::onFired)
        .field("rotateToDirection", &FireableBase::rotateToDirection)
        .field("fireDirection", &FireableBase::fireDirection)
        .field("fireVelocity", &FireableBase::fireVelocity);
}

void FireableBase::onStart() {
    LevelElement::onStart();
    if (rotateToDirection) {
        validateAdapterRequired<Move::IDirectionable>(*this);
    }
}

void FireableBase::fire(glm::vec3 direction, float velocity) {
    fireVelocity = velocity;
    fireDirection = direction;
    if (rotateToDirection) {
        // A copy is fired before its first frame, so the facet is looked for here too; a model
        // removed on impact turns nothing.
        if (auto* directionable = getAdapter<Move::IDirectionable>()) {
            directionable->setDirection(direction);
        }
    }
    OnFired().invoke();
}

} // namespace Tessaro::Game
