#pragma once

#include "platform/serialization/TypeRegistry.h"

namespace Varnel {

// The maker's library's components: the behaviour base, adapters and animator parameter access.
void registerLibraryTypes(Platform::Serialization::TypeRegistry& registry);

} // namespace Varnel
