#pragma once

#include "elements/GroundEnemy.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/SoundFX.h"

namespace Tessaro::Game {

// The ground enemy's shot sound, optional, played on an audio source of its own object or else on
// the global sound-effect source.
class GroundEnemyEffector : public LevelElementAdapter<GroundEnemy> {
public:
    Effects::SoundFX firedSound;

    static void describe(Platform::Serialization::TypeBuilder<GroundEnemyEffector>& type);

protected:
    void onStart() override;
    void onDestroyed() override;

private:
    void onProjectileFired();

    Platform::Connection firedListener_;
};

} // namespace Tessaro::Game
