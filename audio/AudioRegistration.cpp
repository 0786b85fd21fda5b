#include "audio/AudioRegistration.h"

#include "audio/AudioController.h"
#include "audio/AudioInformation.h"
#include "audio/AudioMixerParameterModificator.h"
#include "audio/AudioPlayer.h"
#include "audio/SliderAudioMixerParameterModificator.h"
#include "audio/music/AbstractMusicProvider.h"
#include "audio/music/IWorldSource.h"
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
#include "platform/audio/AudioCodecs.h"
#include "platform/serialization/Codec.h"

#include <string>

namespace Tessaro {

namespace {
void registerSharedAudioTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Audio;
    registry.record<AudioInformation>()
        .field("clip", &AudioInformation::clip)
        .field("volumeScale", &AudioInformation::volumeScale)
        .field("delay", &AudioInformation::delay)
        .field("priority", &AudioInformation::priority);
    registry.component<AudioController, BehaviourBase>().abstractType();
    registry.component<AudioPlayer, BehaviourBase>()
        .abstractType()
        .field("lockUntilFinished", &AudioPlayer::lockUntilFinished)
        .field("playOnlyHighestPriority", &AudioPlayer::playOnlyHighestPriority)
        .field("playAfterPreviousFinished", &AudioPlayer::playAfterPreviousFinished)
        .field("ascending", &AudioPlayer::ascending)
        .field("descending", &AudioPlayer::descending)
        .field("useController", &AudioPlayer::useController)
        .operation("play", static_cast<void (AudioPlayer::*)()>(&AudioPlayer::play));
    registry.component<AudioMixerParameterModificator, BehaviourBase>()
        .field("audioMixer", &AudioMixerParameterModificator::audioMixer)
        .field("paramterName", &AudioMixerParameterModificator::paramterName)
        .operation("setFloat", &AudioMixerParameterModificator::setFloat);
    registry.component<SliderAudioMixerParameterModificator, AudioMixerParameterModificator>().field(
        "slider", &SliderAudioMixerParameterModificator::slider);
}

void registerMusicTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Audio;
    using namespace Audio::Music;
    registry.enumeration(MusicInformationTypes::Menu, MusicInformationTypes::Event,
                         &MusicInformationTypesExtension::getName);
    registry.record<MusicInformation, AudioInformation>().field("musicType", &MusicInformation::musicType);
    registry.component<MusicController, AudioController>()
        .field("startMusic", &MusicController::startMusic)
        .field("homeMusic", &MusicController::homeMusic)
        .field("audioSource", &MusicController::audioSource)
        .operation("playPreviousMusic", &MusicController::playPreviousMusic);
    registry.component<MusicPlayer, AudioPlayer>()
        .field("fallbackEnabled", &MusicPlayer::fallbackEnabled)
        .field("musicType", &MusicPlayer::musicType)
        .operation("play", static_cast<void (MusicPlayer::*)(const std::string&)>(&MusicPlayer::play))
        .operation("playPreviousMusic", &MusicPlayer::playPreviousMusic);
    registry.component<AbstractMusicProvider, BehaviourBase>().abstractType();
    registry.component<IWorldSource, BehaviourBase>().abstractType();
    registry.component<MusicProvider, AbstractMusicProvider>().field("music", &MusicProvider::music);
    registry.component<WorldMusicProvider, AbstractMusicProvider>()
        .field("worldProvider", &WorldMusicProvider::worldProvider)
        .field("music", &WorldMusicProvider::music);
    registry.component<LevelMusicProvider, AbstractMusicProvider>()
        .field("worldProvider", &LevelMusicProvider::worldProvider)
        .field("music", &LevelMusicProvider::music);
}

void registerSoundFXTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Audio;
    using namespace Audio::SoundFX;
    registry.enumeration(SoundFXTypes::UI, SoundFXTypes::Explosion, &SoundFXTypesExtension::getName);
    registry.record<SoundFXInformation, AudioInformation>().field("type", &SoundFXInformation::type);
    registry.component<SoundFXController, AudioController>().field("audioSource", &SoundFXController::audioSource);
    registry.component<SoundFXPlayer, AudioPlayer>()
        .field("soundType", &SoundFXPlayer::soundType)
        .operation("play", static_cast<void (SoundFXPlayer::*)(const std::string&)>(&SoundFXPlayer::play));
    registry.component<AbstractSoundFXProvider, BehaviourBase>().abstractType();
    registry.component<SoundFXProvider, AbstractSoundFXProvider>().field("sound", &SoundFXProvider::sound);
    registry.component<RandomSoundFXProvider, AbstractSoundFXProvider>().field("sounds",
                                                                               &RandomSoundFXProvider::sounds);
}
} // namespace

void registerAudioTypes(Platform::Serialization::TypeRegistry& registry) {
    registerSharedAudioTypes(registry);
    registerMusicTypes(registry);
    registerSoundFXTypes(registry);
}

} // namespace Tessaro
