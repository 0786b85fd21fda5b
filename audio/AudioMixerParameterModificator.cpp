/*
 * Passes a float to or from one mixer parameter, looked up by name on every call. A write without
 * a mixer does nothing.
 */
#include "audio/AudioMixerParameterModificator.h"

#include "platform/audio/AudioCodecs.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio {

void AudioMixerParameterModificator::describe(
    Platform::Serialization::TypeBuilder<AudioMixerParameterModificator>& type) {
    type.field("audioMixer", &AudioMixerParameterModificator::audioMixer)
        .field("paramterName", &AudioMixerParameterModificator::paramterName)
        .operation("setFloat", &AudioMixerParameterModificator::setFloat);
}

void AudioMixerParameterModificator::setFloat(float value) {
    if (audioMixer) {
        audioMixer->setFloat(paramterName, value);
    }
}

float AudioMixerParameterModificator::getFloat() const {
    float value = 0.0f;
    if (audioMixer) {
        // The call's own result is not looked at, so value has to start at 0: that is what the
        // caller gets when the mixer leaves it untouched.
        audioMixer->getFloat(paramterName, value);
    }
    return value;
}

} // namespace Tessaro::Audio
