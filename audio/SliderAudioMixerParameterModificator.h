#pragma once

#include "audio/AudioMixerParameterModificator.h"
#include "platform/Event.h"

#include <memory>

namespace Tessaro::Audio {

// Shows the parameter's current value on a slider when its panel starts; the slider's
// value-changed event is wired to setFloat, so moving it changes the mixer live.
//
// There is no slider control yet: `slider` is the slider's float setter, wired in the scene
// (a scene event that receives the value to show).
class SliderAudioMixerParameterModificator : public AudioMixerParameterModificator {
public:
    std::unique_ptr<Platform::SceneEvent<float>> slider;

    Platform::SceneEvent<float>& getSlider() { return Platform::createdOnFirstUse(slider); }

protected:
    void onStart() override;
};

} // namespace Tessaro::Audio
