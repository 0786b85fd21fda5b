#pragma once

#include "elements/ActionButton.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/SoundFX.h"

#include <string>

namespace Tessaro::Game {

// Shows its button's state: a bool of the button's state machine and a sound on each change,
// played on its own audio source or else on the global sound-effect source.
class ActionButtonEffector : public LevelElementAdapter<ActionButton> {
public:
    Platform::Ref<Platform::Animator> animator;
    std::string animatorPressedBoolName;
    Platform::Ref<Platform::AudioSource> audioSource; // optional
    // Both required: a button that changes without a sound is a mis-built scene.
    Effects::SoundFX pressedSound;
    Effects::SoundFX unpressedSound;

    static void describe(Platform::Serialization::TypeBuilder<ActionButtonEffector>& type);

protected:
    void onStart() override;

private:
    void show(bool pressed);

    Platform::Connection pressedListener_;
    Platform::Connection unpressedListener_;
};

} // namespace Tessaro::Game
