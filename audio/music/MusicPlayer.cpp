/*
 * Chooses which tracks a music player offers and which controller plays them. getInformation
 * collects the providers on the same scene object, asks them for musicType, and moves to more
 * general types while none answers. Playing by name works through the same field: it swaps
 * musicType for the length of one play() call and then puts it back.
 */
#include "audio/music/MusicPlayer.h"

#include "audio/music/AbstractMusicProvider.h"
#include "audio/music/MusicController.h"
#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::Music {

void MusicPlayer::describe(Platform::Serialization::TypeBuilder<MusicPlayer>& type) {
    type.field("fallbackEnabled", &MusicPlayer::fallbackEnabled)
        .field("musicType", &MusicPlayer::musicType)
        .operation("play", static_cast<void (MusicPlayer::*)(const std::string&)>(&MusicPlayer::play))
        .operation("playPreviousMusic", &MusicPlayer::playPreviousMusic);
}

void MusicPlayer::play(const std::string& typeName) {
    // Parsed before anything is changed, so an unknown name throws while musicType still has its
    // configured value.
    const MusicInformationTypes requested = MusicInformationTypesExtension::parse(typeName);
    const MusicInformationTypes configured = musicType;
    // Restored even when playing fails, so the configured type never changes for good.
    struct Restore {
        MusicPlayer& player;
        MusicInformationTypes type;
        ~Restore() { player.musicType = type; }
    } restore{*this, configured};
    musicType = requested;
    play();
}

void MusicPlayer::playPreviousMusic() {
    // Without a controller the request is dropped silently.
    if (MusicController* controller = MusicController::getInstance()) {
        controller->playPreviousMusic();
    }
}

std::vector<AudioInformation> MusicPlayer::getInformation() {
    const std::vector<AbstractMusicProvider*> providers = sceneObject().getComponents<AbstractMusicProvider>();
    auto answering = [&](MusicInformationTypes type) {
        std::vector<AbstractMusicProvider*> found;
        for (AbstractMusicProvider* provider : providers) {
            // Keeps the order in which the scene object lists its components, and getInformation
            // returns its tracks in that same order.
            if (provider->providesMusic(type)) {
                found.push_back(provider);
            }
        }
        return found;
    };
    MusicInformationTypes type = musicType;
    std::vector<AbstractMusicProvider*> found = answering(type);
    // With Level requested and only a Menu provider present, this asks for Level, World and Menu
    // in turn, then stops. With fallbackEnabled off, only the requested type is tried.
    while (fallbackEnabled && found.empty() && type != MusicInformationTypesExtension::NO_FALLBACK_TYPE) {
        const MusicInformationTypes next = MusicInformationTypesExtension::getFallbackType(type);
        if (next == type) {
            break; // NO_FALLBACK_TYPE is writable; a chain that stalls must still end
        }
        type = next;
        found = answering(type);
    }
    std::vector<AudioInformation> information;
    for (AbstractMusicProvider* provider : found) {
        // Asks for the type the loop ended on, which may differ from musicType. A provider may
        // still return nothing and is then skipped; the stored copy keeps just the
        // AudioInformation part, without the music type.
        if (auto music = provider->getMusic(type)) {
            information.push_back(*music);
        }
    }
    return information;
}

AudioController* MusicPlayer::getController() {
    return MusicController::getInstance();
}

} // namespace Tessaro::Audio::Music
