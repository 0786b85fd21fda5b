/*
 * Describes the controller base to the type registry as abstract, without fields.
 */
#include "audio/AudioController.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio {

void AudioController::describe(Platform::Serialization::TypeBuilder<AudioController>& type) {
    type.abstractType();
}

} // namespace Tessaro::Audio
