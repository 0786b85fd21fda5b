#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// The level pieces: buttons, collection effects, magic cubes and the small pieces. Registered
// after the player's types, which bring the level element and collectable bases.
void registerPieceTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
