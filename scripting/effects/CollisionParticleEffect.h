#pragma once

#include "platform/Ref.h"
#include "scripting/effects/ParticleEffect.h"
#include "scripting/provider/CollisionProvider.h"

namespace Tessaro::Effects {

// One copy of the particle system at every contact point of the provider's last contact.
class CollisionParticleEffect : public ParticleEffect {
public:
    Platform::Ref<Provider::CollisionProvider> provider;

    void doPlayEffect() override;
};

} // namespace Tessaro::Effects
