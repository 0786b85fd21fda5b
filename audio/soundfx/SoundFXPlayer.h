#pragma once

#include "audio/AudioPlayer.h"
#include "audio/soundfx/SoundFXTypes.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro::Audio::SoundFX {

// Asks the sound providers on its object for a sound of its type (no fallback) and hands the best
// one to the sound-effect controller.
class SoundFXPlayer : public AudioPlayer {
public:
    SoundFXTypes soundType = SoundFXTypes::UI;

    static void describe(Platform::Serialization::TypeBuilder<SoundFXPlayer>& type);

    SoundFXPlayer() {
        useController = true;
        playOnlyHighestPriority = true;
    }

    using AudioPlayer::play;
    // Plays that type once; soundType is kept.
    void play(const std::string& typeName);
    void play(SoundFXTypes type);

    std::vector<AudioInformation> getInformation() override;
    AudioController* getController() override;
};

} // namespace Tessaro::Audio::SoundFX
