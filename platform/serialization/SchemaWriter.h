#pragma once

#include "platform/serialization/Json.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform::Serialization {

// A JSON Schema of scene and template files, made from the registry, so that an editor can
// complete and check them. Each other kind of content file the registry names (a clip, a state
// machine) has its own definition in $defs under the kind's name.
Json writeSchema(const TypeRegistry& registry);

} // namespace Platform::Serialization
