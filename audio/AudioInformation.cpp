/*
 * Binds the clip, volume scale, delay and priority of an entry to the names that stand for them in
 * serialized data, so renaming a string breaks data that uses it.
 */
#include "audio/AudioInformation.h"

#include "platform/audio/AudioCodecs.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio {

void AudioInformation::describe(Platform::Serialization::TypeBuilder<AudioInformation>& type) {
    type.field("clip", &AudioInformation::clip)
        .field("volumeScale", &AudioInformation::volumeScale)
        .field("delay", &AudioInformation::delay)
        .field("priority", &AudioInformation::priority);
}

} // namespace Tessaro::Audio
