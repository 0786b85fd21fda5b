#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// The player side's components: global input so far.
void registerPlayerTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
