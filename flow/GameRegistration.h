#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// Every type scene files can name: the engine's, the library's and each game subsystem's.
void registerAllTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
