#pragma once

#include "elements/ProjectileBase.h"
#include "elements/ProjectileImpactAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/SoundFX.h"

namespace Tessaro::Game {

// Plays a sound at each impact of its projectile: on an audio source of its own object if there
// is one, else on the global sound-effect source.
class ProjectileImpactSoundEffector : public ProjectileImpactAdapter<ProjectileBase> {
public:
    Effects::SoundFX impactSound;

    static void describe(Platform::Serialization::TypeBuilder<ProjectileImpactSoundEffector>& type);

protected:
    void onStart() override;
    void onImpact() override;
};

} // namespace Tessaro::Game
