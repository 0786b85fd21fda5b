#pragma once

#include "audio/music/MusicInformation.h"
#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <optional>

namespace Tessaro::Audio::Music {

// Answers a music player on the same object with a track of a type.
class AbstractMusicProvider : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<AbstractMusicProvider>& type);

    virtual std::optional<MusicInformation> getMusic(MusicInformationTypes type) = 0;
    virtual bool providesMusic(MusicInformationTypes type) = 0;
};

} // namespace Tessaro::Audio::Music
