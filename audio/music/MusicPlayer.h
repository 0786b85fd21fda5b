#pragma once

#include "audio/AudioPlayer.h"
#include "audio/music/MusicInformationTypes.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro::Audio::Music {

// Asks the music providers on its object for a track of its type, falling back to ever more
// general types until one answers, and hands the best one to the music controller.
class MusicPlayer : public AudioPlayer {
public:
    bool fallbackEnabled = true;
    MusicInformationTypes musicType = MusicInformationTypes::Menu;

    static void describe(Platform::Serialization::TypeBuilder<MusicPlayer>& type);

    using AudioPlayer::play;
    // Plays the named type once ("Menu", "World", "Level", "Dialog", "Event"); musicType is kept.
    void play(const std::string& typeName);
    void playPreviousMusic();

    std::vector<AudioInformation> getInformation() override;
    AudioController* getController() override;
};

} // namespace Tessaro::Audio::Music
