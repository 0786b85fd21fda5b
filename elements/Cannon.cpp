#include "elements/Cannon.h"

#include "platform/serialization/TypeRegistry.h"
#include "player/motion/IDirectioned.h"

namespace Tessaro::Game {

void Cannon::describe(Platform::Serialization::TypeBuilder<Cannon>& type) {
    type.field("shootVelocity", &Cannon::shootVelocity).operation("shoot", &Cannon::shoot);
}

void Cannon::onStart() {
    LevelElement::onStart();
    validateAdapterRequired<IShooter>(*this);
    validateAdapterRequired<Move::IDirectioned>(*this);
}

// Looked up on every use, as the facets may be asked for before the first frame.
IShooter& Cannon::Shooter() {
    validateAdapterRequired<IShooter>(*this);
    return *getAdapter<IShooter>();
}

glm::vec3 Cannon::Direction() {
    validateAdapterRequired<Move::IDirectioned>(*this);
    return getAdapter<Move::IDirectioned>()->Direction();
}

} // namespace Tessaro::Game
