/*
 * Ties a clip and its playback values to one music type, which the providers compare with the type
 * they are asked for.
 */
#pragma once

#include "audio/AudioInformation.h"
#include "audio/music/MusicInformationTypes.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Audio::Music {

class MusicInformation : public AudioInformation {
public:
    MusicInformationTypes musicType = MusicInformationTypes::Menu;

    static void describe(Platform::Serialization::TypeBuilder<MusicInformation>& type);

    MusicInformation() = default;
    // Keeps only musicType itself; the clip pointer is moved on to the base with the other
    // playback values.
    MusicInformation(std::shared_ptr<const Platform::AudioClip> clip, MusicInformationTypes musicType,
                     float volumeScale, float delay, float priority)
        : AudioInformation(std::move(clip), volumeScale, delay, priority), musicType(musicType) {}
};

} // namespace Tessaro::Audio::Music
