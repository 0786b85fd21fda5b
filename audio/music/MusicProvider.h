#pragma once

#include "audio/music/AbstractMusicProvider.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Audio::Music {

// A track for one type, wherever the player is.
class MusicProvider : public AbstractMusicProvider {
public:
    MusicInformation music;

    static void describe(Platform::Serialization::TypeBuilder<MusicProvider>& type);

    std::optional<MusicInformation> getMusic(MusicInformationTypes type) override;
    bool providesMusic(MusicInformationTypes type) override;
};

} // namespace Tessaro::Audio::Music
