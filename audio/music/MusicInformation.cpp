/*
 * Registers the music type as a serialized field; the playback values inherited from
 * AudioInformation are not registered here.
 */
#include "audio/music/MusicInformation.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void MusicInformation::describe(Platform::Serialization::TypeBuilder<MusicInformation>& type) {
    type.field("musicType", &MusicInformation::musicType);
}

} // namespace Tessaro::Audio::Music
