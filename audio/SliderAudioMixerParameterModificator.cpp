#include "audio/SliderAudioMixerParameterModificator.h"

namespace Tessaro::Audio {

void SliderAudioMixerParameterModificator::onStart() {
    getSlider().invoke(getFloat());
}

} // namespace Tessaro::Audio
