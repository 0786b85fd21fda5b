/*
 * Registers the sound type as a serialized field; the values inherited from AudioInformation are
 * not registered here.
 */
#include "audio/soundfx/SoundFXInformation.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::SoundFX {

void SoundFXInformation::describe(Platform::Serialization::TypeBuilder<SoundFXInformation>& type) {
    type.field("type", &SoundFXInformation::type);
}

} // namespace Tessaro::Audio::SoundFX
