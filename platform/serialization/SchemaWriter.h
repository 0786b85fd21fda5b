#pragma once

#include "platform/serialization/Json.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform::Serialization {

// A JSON Schema of scene and template files, made from the registry, so that an editor can
// complete and check them.
Json writeSchema(const TypeRegistry& registry);

} // namespace Platform::Serialization
