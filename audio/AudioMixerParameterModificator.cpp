#include "audio/AudioMixerParameterModificator.h"

namespace Tessaro::Audio {

void AudioMixerParameterModificator::setFloat(float value) {
    if (audioMixer) {
        audioMixer->setFloat(paramterName, value);
    }
}

float AudioMixerParameterModificator::getFloat() const {
    float value = 0.0f;
    if (audioMixer) {
        audioMixer->getFloat(paramterName, value);
    }
    return value;
}

} // namespace Tessaro::Audio
