/*
 * Enters the audio types into the serialization registry in three groups: shared types, music,
 * then sound effects. Each component or record is entered with its base where it has one, and a
 * base from this list comes before the types built on it. The concrete music and sound effect
 * types thus hang below the shared controller, player and entry types of the first group.
 */
#include "audio/AudioRegistration.h"

#include "audio/AudioController.h"
#include "audio/AudioInformation.h"
#include "audio/AudioMixerParameterModificator.h"
#include "audio/AudioPlayer.h"
#include "audio/SliderAudioMixerParameterModificator.h"
#include "audio/music/AbstractMusicProvider.h"
#include "audio/music/LevelMusicProvider.h"
#include "audio/music/MusicController.h"
#include "audio/music/MusicInformation.h"
#include "audio/music/MusicPlayer.h"
#include "audio/music/MusicProvider.h"
#include "audio/music/WorldMusicProvider.h"
#include "audio/soundfx/AbstractSoundFXProvider.h"
#include "audio/soundfx/RandomSoundFXProvider.h"
#include "audio/soundfx/SoundFXController.h"
#include "audio/soundfx/SoundFXInformation.h"
#include "audio/soundfx/SoundFXPlayer.h"
#include "audio/soundfx/SoundFXProvider.h"

namespace Tessaro {

// The using directives sit inside the function to keep the short names out of the rest of the
// namespace. They add up on the way down: the music names are still visible in the sound effect
// group, so a name found in both would be ambiguous there.
void registerAudioTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Audio;
    registry.record<AudioInformation>();
    registry.component<AudioController, BehaviourBase>();
    registry.component<AudioPlayer, BehaviourBase>();
    registry.component<AudioMixerParameterModificator, BehaviourBase>();
    // This type's own description lists just its slider; the mixer and the parameter name are
    // described by the base named here.
    registry.component<SliderAudioMixerParameterModificator, AudioMixerParameterModificator>();

    using namespace Audio::Music;
    // The names of the values come from getName, not from a list kept here, so a changed name
    // there changes what the registry is given.
    registry.enumeration(MusicInformationTypes::Menu, MusicInformationTypes::Event,
                         &MusicInformationTypesExtension::getName);
    registry.record<MusicInformation, AudioInformation>();
    registry.component<MusicController, AudioController>();
    registry.component<MusicPlayer, AudioPlayer>();
    registry.component<AbstractMusicProvider, BehaviourBase>();
    registry.component<MusicProvider, AbstractMusicProvider>();
    registry.component<WorldMusicProvider, AbstractMusicProvider>();
    registry.component<LevelMusicProvider, AbstractMusicProvider>();

    using namespace Audio::SoundFX;
    registry.enumeration(SoundFXTypes::UI, SoundFXTypes::Explosion, &SoundFXTypesExtension::getName);
    registry.record<SoundFXInformation, AudioInformation>();
    registry.component<SoundFXController, AudioController>();
    registry.component<SoundFXPlayer, AudioPlayer>();
    registry.component<AbstractSoundFXProvider, BehaviourBase>();
    registry.component<SoundFXProvider, AbstractSoundFXProvider>();
    registry.component<RandomSoundFXProvider, AbstractSoundFXProvider>();
}

} // namespace Tessaro
