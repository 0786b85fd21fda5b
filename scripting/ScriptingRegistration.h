#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// Scene scripting's records and components: value animations so far.
void registerScriptingTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
