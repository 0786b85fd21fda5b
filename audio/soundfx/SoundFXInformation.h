/*
 * Ties a clip and its playback values to one sound type, which the providers compare with the type
 * they are asked for.
 */
#pragma once

#include "audio/AudioInformation.h"
#include "audio/soundfx/SoundFXTypes.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Audio::SoundFX {

class SoundFXInformation : public AudioInformation {
public:
    // An entry that sets no type therefore answers requests for UI sounds.
    SoundFXTypes type = SoundFXTypes::UI;

    static void describe(Platform::Serialization::TypeBuilder<SoundFXInformation>& type);

    SoundFXInformation() = default;
    SoundFXInformation(SoundFXTypes type, std::shared_ptr<const Platform::AudioClip> clip, float volumeScale,
                       float delay, float priority)
        : AudioInformation(std::move(clip), volumeScale, delay, priority), type(type) {}

    SoundFXTypes getSoundType() const { return type; }
};

} // namespace Tessaro::Audio::SoundFX
