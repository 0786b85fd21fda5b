/*
 * Registers the fireable reference for serialization and, after the base class's own start,
 * requires that the reference is alive.
 */
#include "elements/FireableShooter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void FireableShooter::describe(Platform::Serialization::TypeBuilder<FireableShooter>& type) {
    type.field("fireable", &FireableShooter::fireable);
}

void FireableShooter::onStart() {
    Shooter<ILevelElement>::onStart();
    requireSetting(fireable.isAlive(), "fireable");
}

} // namespace Tessaro::Game
