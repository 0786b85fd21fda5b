#pragma once

#include "audio/AudioMixerParameterModificator.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Slider.h"

namespace Tessaro::Audio {

// Shows the parameter's current value on a slider when its panel starts; the slider's
// value-changed event is wired to setFloat, so moving it changes the mixer live.
class SliderAudioMixerParameterModificator : public AudioMixerParameterModificator {
public:
    Platform::Ref<Platform::Slider> slider;

    static void describe(Platform::Serialization::TypeBuilder<SliderAudioMixerParameterModificator>& type);

protected:
    // A missing slider is a scene error, raised here.
    void onStart() override;
};

} // namespace Tessaro::Audio
