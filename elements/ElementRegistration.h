#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// The level pieces, their adapters and interactors, for scene files.
void registerElementTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
