/*
 * Offers one configured track, and only when the requested type equals the track's own. getMusic
 * repeats the providesMusic test, so calling it directly with another type gives nullopt.
 */
#include "audio/music/MusicProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void MusicProvider::describe(Platform::Serialization::TypeBuilder<MusicProvider>& type) {
    type.field("music", &MusicProvider::music);
}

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
