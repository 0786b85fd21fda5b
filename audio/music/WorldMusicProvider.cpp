#include "audio/music/WorldMusicProvider.h"

#include "flow/GameController.h"

namespace Tessaro::Audio::Music {

std::optional<MusicInformation> WorldMusicProvider::getMusic(MusicInformationTypes type) {
    if (!providesMusic(type)) {
        return std::nullopt;
    }
    return music;
}

bool WorldMusicProvider::providesMusic(MusicInformationTypes type) {
    if (music.musicType != type || !Game::GameController::Exists()) {
        return false;
    }
    const Platform::Store::World* current = Game::GameController::getInstance().getCurrentWorld();
    if (!current || !worldProvider) {
        return false;
    }
    const Platform::Store::World* provided = worldProvider->getWorld();
    return provided && provided->identifier() == current->identifier();
}

} // namespace Tessaro::Audio::Music
