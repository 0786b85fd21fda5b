#pragma once

#include "elements/IDoor.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/SoundFX.h"

namespace Tessaro::Game {

// The door's sounds: one at each start and end of a motion, each optional, played on its own
// audio source or else on the global sound-effect source.
class DoorEffector : public LevelElementAdapter<IDoor> {
public:
    Effects::SoundFX doorStartOpeningSound;
    Effects::SoundFX doorOpenedSound;
    Effects::SoundFX doorStartClosingSound;
    Effects::SoundFX doorClosedSound;
    Platform::Ref<Platform::AudioSource> audioSource; // optional

    static void describe(Platform::Serialization::TypeBuilder<DoorEffector>& type);

protected:
    void onStart() override;
    void onDestroyed() override;

private:
    void play(const Effects::SoundFX& sound);

    Platform::Connections doorListeners_;
};

} // namespace Tessaro::Game
