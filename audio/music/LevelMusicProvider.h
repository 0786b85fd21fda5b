#pragma once

#include "audio/music/AbstractMusicProvider.h"
#include "flow/provider/WorldProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Audio::Music {

// A track that only answers while its world provider names the game controller's current level.
class LevelMusicProvider : public AbstractMusicProvider {
public:
    Platform::Ref<Provider::WorldProvider> worldProvider;
    MusicInformation music;

    static void describe(Platform::Serialization::TypeBuilder<LevelMusicProvider>& type);

    std::optional<MusicInformation> getMusic(MusicInformationTypes type) override;
    bool providesMusic(MusicInformationTypes type) override;
};

} // namespace Tessaro::Audio::Music
