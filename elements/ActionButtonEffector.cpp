/*
 * Subscribes to the adapted button's two events at start and turns each one into an animator bool
 * and a sound. Both listeners go through show, which differs only in the value and the clip.
 */
#include "elements/ActionButtonEffector.h"

#include "audio/GlobalSoundEffectSource.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ActionButtonEffector::describe(Platform::Serialization::TypeBuilder<ActionButtonEffector>& type) {
    type.field("animator", &ActionButtonEffector::animator)
        .field("animatorPressedBoolName", &ActionButtonEffector::animatorPressedBoolName)
        .field("audioSource", &ActionButtonEffector::audioSource)
        .field("pressedSound", &ActionButtonEffector::pressedSound)
        .field("unpressedSound", &ActionButtonEffector::unpressedSound);
}

void ActionButtonEffector::onStart() {
    LevelElementAdapter<ActionButton>::onStart();
    // Checked once at start, so a missing clip shows up when the scene starts and not at the first
    // press.
    requireSetting(pressedSound.clip != nullptr, "Sound pressedSound");
    requireSetting(unpressedSound.clip != nullptr, "Sound unpressedSound");
    pressedListener_ = Adapted().OnPressed().addListener(*this, [this] { show(true); });
    unpressedListener_ = Adapted().OnUnpressed().addListener(*this, [this] { show(false); });
}

void ActionButtonEffector::show(bool pressed) {
    animator->setBool(animatorPressedBoolName, pressed);
    // The source is chosen anew on each change. With neither an own nor a global source, the
    // animator still changes and the sound is skipped.
    Platform::AudioSource* source = audioSource.get();
    if (!source) {
        source = GlobalSoundEffectSource::Instance().AudioSource();
    }
    if (source) {
        (pressed ? pressedSound : unpressedSound).play(*source);
    }
}

} // namespace Tessaro::Game
