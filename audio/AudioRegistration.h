#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// The audio components, records and enumerations that scene files can name.
void registerAudioTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Tessaro
