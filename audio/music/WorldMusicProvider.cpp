/*
 * Offers its track only while the current world is one that worldProvider names. The world is read
 * anew on each request.
 */
#include "audio/music/WorldMusicProvider.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void WorldMusicProvider::describe(Platform::Serialization::TypeBuilder<WorldMusicProvider>& type) {
    type.field("worldProvider", &WorldMusicProvider::worldProvider).field("music", &WorldMusicProvider::music);
}

std::optional<MusicInformation> WorldMusicProvider::getMusic(MusicInformationTypes type) {
    if (!providesMusic(type)) {
        return std::nullopt;
    }
    return music;
}

bool WorldMusicProvider::providesMusic(MusicInformationTypes type) {
    // The order matters: worldProvider is tested before it is dereferenced, and Exists() before
    // getInstance(), so a missing one answers false.
    return music.musicType == type && worldProvider && Game::GameController::Exists() &&
           worldProvider->names(Game::GameController::getInstance().getCurrentWorld());
}

} // namespace Tessaro::Audio::Music
