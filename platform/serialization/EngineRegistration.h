#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Platform {

// The engine layer's own types: objects, components, transforms, colliders, bodies, renderers, animators,
// audio sources.
void registerEngineTypes(Serialization::TypeRegistry& registry);

} // namespace Platform
