#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// The camera rig's components. Needs the player side's types registered first (the area restrictor).
void registerCameraTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
