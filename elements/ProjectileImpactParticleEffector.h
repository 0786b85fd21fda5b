#pragma once

#include "elements/ProjectileBase.h"
#include "elements/ProjectileImpactAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/PParticleEffect.h"

namespace Tessaro::Game {

// Plays a particle effect where its projectile is at each impact, turned like the effect's root.
class ProjectileImpactParticleEffector : public ProjectileImpactAdapter<ProjectileBase> {
public:
    Effects::PParticleEffect impactEffect;

    static void describe(Platform::Serialization::TypeBuilder<ProjectileImpactParticleEffector>& type);

protected:
    void onStart() override;
    void onImpact() override;
};

} // namespace Tessaro::Game
