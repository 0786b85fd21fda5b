#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/ParticleEffect.h"
#include "scripting/provider/CollisionProvider.h"

namespace Tessaro::Effects {

// One copy of the particle system at every contact point of the provider's last contact.
class CollisionParticleEffect : public ParticleEffect {
public:
    Platform::Ref<Provider::CollisionProvider> provider;

    static void describe(Platform::Serialization::TypeBuilder<CollisionParticleEffect>& type);

    void doPlayEffect() override;
};

} // namespace Tessaro::Effects
