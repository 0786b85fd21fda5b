#include "audio/music/LevelMusicProvider.h"

#include "flow/GameController.h"

namespace Tessaro::Audio::Music {

std::optional<MusicInformation> LevelMusicProvider::getMusic(MusicInformationTypes type) {
    if (!providesMusic(type)) {
        return std::nullopt;
    }
    return music;
}

bool LevelMusicProvider::providesMusic(MusicInformationTypes type) {
    return music.musicType == type && worldProvider && Game::GameController::Exists() &&
           worldProvider->names(Game::GameController::getInstance().getCurrentLevel());
}

} // namespace Tessaro::Audio::Music
