#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// Scene scripting's components, records and enumerations.
void registerScriptingTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
