/*
 * Describes the clip and its volume scale as serialized fields; playing happens in the header, on
 * the caller's source.
 */
#include "scripting/effects/SoundFX.h"

#include "platform/audio/AudioCodecs.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void SoundFX::describe(Platform::Serialization::TypeBuilder<SoundFX>& type) {
    type.field("clip", &SoundFX::clip).field("volumeScale", &SoundFX::volumeScale);
}

} // namespace Tessaro::Effects
