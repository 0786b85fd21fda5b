#include "audio/SliderAudioMixerParameterModificator.h"

namespace Tessaro::Audio {

void SliderAudioMixerParameterModificator::onStart() {
    slider->setValue(getFloat());
}

} // namespace Tessaro::Audio
