/*
 * Describes the world source base to the type registry as abstract, without fields.
 */
#include "audio/music/IWorldSource.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void IWorldSource::describe(Platform::Serialization::TypeBuilder<IWorldSource>& type) {
    type.abstractType();
}

} // namespace Tessaro::Audio::Music
