#include "elements/ProjectileImpactParticleEffector.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ProjectileImpactParticleEffector::describe(
    Platform::Serialization::TypeBuilder<ProjectileImpactParticleEffector>& type) {
    type.field("impactEffect", &ProjectileImpactParticleEffector::impactEffect);
}

void ProjectileImpactParticleEffector::onStart() {
    ProjectileImpactAdapter<ProjectileBase>::onStart();
    requireSetting(impactEffect.RootSystem() != nullptr, "impactEffect");
}

void ProjectileImpactParticleEffector::onImpact() {
    // The root may have gone with the projectile's body (a presence removed on an earlier impact).
    if (const Platform::ParticleSystem* root = impactEffect.RootSystem()) {
        impactEffect.play(Adapted().transform().position(), root->transform().rotation());
    }
}

} // namespace Tessaro::Game
