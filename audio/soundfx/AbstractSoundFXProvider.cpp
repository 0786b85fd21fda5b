/*
 * Registers the sound provider base as an abstract type and adds no fields to it.
 */
#include "audio/soundfx/AbstractSoundFXProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::SoundFX {

void AbstractSoundFXProvider::describe(Platform::Serialization::TypeBuilder<AbstractSoundFXProvider>& type) {
    type.abstractType();
}

} // namespace Tessaro::Audio::SoundFX
