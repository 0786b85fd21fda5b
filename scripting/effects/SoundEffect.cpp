/*
 * Sends the clip to the first output that is available, trying the own source, the global source
 * and the controller in turn. Each successful step returns, so the clip is not played twice. If
 * none of them is there, the play passes silently.
 */
#include "scripting/effects/SoundEffect.h"

#include "audio/AudioInformation.h"
#include "audio/GlobalSoundEffectSource.h"
#include "audio/soundfx/SoundFXController.h"
#include "platform/audio/AudioCodecs.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void SoundEffect::describe(Platform::Serialization::TypeBuilder<SoundEffect>& type) {
    type.field("clip", &SoundEffect::clip)
        .field("source", &SoundEffect::source)
        .field("volumeScale", &SoundEffect::volumeScale);
}

void SoundEffect::doPlayEffect() {
    if (Platform::AudioSource* own = source.get()) {
        own->playOneShot(clip, volumeScale);
        return;
    }
    // Only used when it is there: a sound effect is no reason to create it.
    if (GlobalSoundEffectSource::Exists()) {
        // The global object can exist without an audio source; the controller is tried then.
        if (Platform::AudioSource* global = GlobalSoundEffectSource::Instance().AudioSource()) {
            global->playOneShot(clip, volumeScale);
            return;
        }
    }
    if (auto* controller = Audio::SoundFX::SoundFXController::getInstance()) {
        play(*controller);
    }
}

// Also callable directly, to play the clip on a chosen controller and bypass the search for an
// output.
void SoundEffect::play(Audio::AudioController& controller) {
    controller.play(Audio::AudioInformation(clip, volumeScale, 0.0f, 0.0f));
}

} // namespace Tessaro::Effects
