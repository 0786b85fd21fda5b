#include "audio/music/MusicProvider.h"

namespace Tessaro::Audio::Music {

std::optional<MusicInformation> MusicProvider::getMusic(MusicInformationTypes type) {
    if (!providesMusic(type)) {
        return std::nullopt;
    }
    return music;
}

bool MusicProvider::providesMusic(MusicInformationTypes type) {
    return music.musicType == type;
}

} // namespace Tessaro::Audio::Music
