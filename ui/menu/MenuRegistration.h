#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI {

// The menus' types: the menu controller and its back actions, the paged scroll view, the in-game
// canvas, and the components of the game's screens.
void registerMenuTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro::UI
