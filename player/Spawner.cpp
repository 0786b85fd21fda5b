/*
 * Describes the spawner base to serialization as an abstract type with its start switch.
 */
#include "player/Spawner.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::Player {

void Spawner::describe(Platform::Serialization::TypeBuilder<Spawner>& type) {
    type.abstractType().field("spawnOnStart", &Spawner::spawnOnStart);
}

} // namespace Tessaro::Game::Player
