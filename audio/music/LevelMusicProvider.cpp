/*
 * Offers one configured track while its type matches and its world provider names the current
 * level. getMusic relies on providesMusic for the decision, so both follow the same condition.
 */
#include "audio/music/LevelMusicProvider.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void LevelMusicProvider::describe(Platform::Serialization::TypeBuilder<LevelMusicProvider>& type) {
    type.field("worldProvider", &LevelMusicProvider::worldProvider).field("music", &LevelMusicProvider::music);
}

std::optional<MusicInformation> LevelMusicProvider::getMusic(MusicInformationTypes type) {
    if (!providesMusic(type)) {
        return std::nullopt;
    }
    return music;
}

bool LevelMusicProvider::providesMusic(MusicInformationTypes type) {
    // The order matters: the provider and the game controller are each checked before the last
    // operand uses them.
    return music.musicType == type && worldProvider && Game::GameController::Exists() &&
           worldProvider->names(Game::GameController::getInstance().getCurrentLevel());
}

} // namespace Tessaro::Audio::Music
