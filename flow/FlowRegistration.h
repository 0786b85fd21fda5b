#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// The game flow's components that scene files can place, their fields and the operations scene
// events call, and the enumerations they pass. Needs the library's types registered first.
void registerFlowTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
