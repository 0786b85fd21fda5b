#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/audio/AudioMixer.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <string>

namespace Tessaro::Audio {

// Reads and writes one exposed parameter of a mixer by name, for scene events such as sliders.
class AudioMixerParameterModificator : public BehaviourBase {
public:
    std::shared_ptr<Platform::AudioMixer> audioMixer;
    std::string paramterName;

    static void describe(Platform::Serialization::TypeBuilder<AudioMixerParameterModificator>& type);

    void setFloat(float value);
    // 0 when the mixer does not expose the parameter (or there is no mixer).
    float getFloat() const;
};

} // namespace Tessaro::Audio
