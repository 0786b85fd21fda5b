/*
 * Describes the music provider base to the type registry as abstract, without fields.
 */
#include "audio/music/AbstractMusicProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void AbstractMusicProvider::describe(Platform::Serialization::TypeBuilder<AbstractMusicProvider>& type) {
    type.abstractType();
}

} // namespace Tessaro::Audio::Music
