/*
 * Sets the slider from the mixer once at start. With no mixer, getFloat yields 0 and the slider is
 * set to that.
 */
#include "audio/SliderAudioMixerParameterModificator.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio {

void SliderAudioMixerParameterModificator::describe(
    Platform::Serialization::TypeBuilder<SliderAudioMixerParameterModificator>& type) {
    type.field("slider", &SliderAudioMixerParameterModificator::slider);
}

void SliderAudioMixerParameterModificator::onStart() {
    slider->setValue(getFloat());
}

} // namespace Tessaro::Audio
