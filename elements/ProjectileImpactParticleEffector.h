#pragma once

#include "elements/LevelElementAdapter.h"
#include "elements/ProjectileBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/PParticleEffect.h"

namespace Tessaro::Game {

// Plays a particle effect where its projectile is at each impact, turned like the effect's root.
class ProjectileImpactParticleEffector : public LevelElementAdapter<ProjectileBase> {
public:
    Effects::PParticleEffect impactEffect;

    static void describe(Platform::Serialization::TypeBuilder<ProjectileImpactParticleEffector>& type);

protected:
    void onStart() override;

private:
    void onImpact();
    Platform::Connection impactListener_;
};

} // namespace Tessaro::Game
