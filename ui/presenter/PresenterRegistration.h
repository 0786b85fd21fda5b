#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// The presenters, the timed progress bar and the game-setting setter that scene files can place.
// Needs the flow's providers and the scripting's condition modules registered first.
void registerPresenterTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
