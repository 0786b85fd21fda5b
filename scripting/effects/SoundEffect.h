#pragma once

#include "audio/AudioController.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"

#include <memory>

namespace Tessaro::Effects {

// Plays a clip once: on its own source, else on the global sound-effect source if there is one
// already, else through the sound-effect controller.
class SoundEffect : public Effect {
public:
    std::shared_ptr<const Platform::AudioClip> clip;
    Platform::Ref<Platform::AudioSource> source;
    float volumeScale = 1.0f;

    static void describe(Platform::Serialization::TypeBuilder<SoundEffect>& type);

    void doPlayEffect() override;
    float getDuration() override { return clip->length(); }
    void play(Audio::AudioController& controller);
    using Effect::play;
    float getVolumeScale() const { return volumeScale; }
};

} // namespace Tessaro::Effects
