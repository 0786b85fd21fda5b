#include "elements/ActionButtonEffector.h"

#include "audio/GlobalSoundEffectSource.h"
#include "library/tools/CommonTools.h"

namespace Tessaro::Game {

void ActionButtonEffector::onStart() {
    LevelElementAdapter<ActionButton>::onStart();
    const auto require = [this](const Effects::SoundFX& sound, const char* name) {
        if (!sound.clip) {
            Varnel::Tools::CommonTools::throwException<Platform::MissingReferenceException>(
                *this, std::string("Sound ") + name + " is required but is missing");
        }
    };
    require(pressedSound, "pressedSound");
    require(unpressedSound, "unpressedSound");
    pressedListener_ = Adapted().OnPressed().addListener(*this, [this] { show(true); });
    unpressedListener_ = Adapted().OnUnpressed().addListener(*this, [this] { show(false); });
}

void ActionButtonEffector::onDestroyed() {
    if (ActionButton* button = adapted.get()) {
        button->OnPressed().removeListener(pressedListener_);
        button->OnUnpressed().removeListener(unpressedListener_);
    }
    LevelElementAdapter<ActionButton>::onDestroyed();
}

void ActionButtonEffector::show(bool pressed) {
    animator->setBool(animatorPressedBoolName, pressed);
    Platform::AudioSource* source = audioSource.get();
    if (!source) {
        source = GlobalSoundEffectSource::Instance().AudioSource();
    }
    if (source) {
        (pressed ? pressedSound : unpressedSound).play(*source);
    }
}

} // namespace Tessaro::Game
