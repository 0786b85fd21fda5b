/*
 * Collects the sounds a player can offer from the providers on its scene object and names the
 * controller that plays them. The type always comes from soundType, so playing another type means
 * swapping that field during play() and restoring it afterwards. The overload taking a name parses
 * it and passes the result on.
 */
#include "audio/soundfx/SoundFXPlayer.h"

#include "audio/soundfx/AbstractSoundFXProvider.h"
#include "audio/soundfx/SoundFXController.h"
#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::SoundFX {

void SoundFXPlayer::describe(Platform::Serialization::TypeBuilder<SoundFXPlayer>& type) {
    type.field("soundType", &SoundFXPlayer::soundType)
        .operation("play", static_cast<void (SoundFXPlayer::*)(const std::string&)>(&SoundFXPlayer::play));
}

void SoundFXPlayer::play(const std::string& typeName) {
    // An unknown name throws here, before soundType is touched.
    play(SoundFXTypesExtension::parse(typeName));
}

void SoundFXPlayer::play(SoundFXTypes type) {
    // Restored even when playing fails, so the configured type never changes for good.
    struct Restore {
        SoundFXPlayer& player;
        SoundFXTypes type;
        ~Restore() { player.soundType = type; }
    } restore{*this, soundType};
    soundType = type;
    play();
}

std::vector<AudioInformation> SoundFXPlayer::getInformation() {
    std::vector<AudioInformation> information;
    for (AbstractSoundFXProvider* provider : sceneObject().getComponents<AbstractSoundFXProvider>()) {
        // Only the exact type counts; when no provider has it, the result is an empty list.
        if (provider->providesSoundFX(soundType)) {
            if (auto sound = provider->getSound(soundType)) {
                // Copies just the AudioInformation part, so the sound type is not carried along.
                information.push_back(*sound);
            }
        }
    }
    return information;
}

AudioController* SoundFXPlayer::getController() {
    // May be nullptr when no controller is found.
    return SoundFXController::getInstance();
}

} // namespace Tessaro::Audio::SoundFX
