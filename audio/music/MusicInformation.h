#pragma once

#include "audio/AudioInformation.h"
#include "audio/music/MusicInformationTypes.h"

namespace Tessaro::Audio::Music {

class MusicInformation : public AudioInformation {
public:
    MusicInformationTypes musicType = MusicInformationTypes::Menu;

    MusicInformation() = default;
    MusicInformation(std::shared_ptr<const Platform::AudioClip> clip, MusicInformationTypes musicType,
                     float volumeScale, float delay, float priority)
        : AudioInformation(std::move(clip), volumeScale, delay, priority), musicType(musicType) {}
};

} // namespace Tessaro::Audio::Music
