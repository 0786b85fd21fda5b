#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/ParticleEffect.h"
#include "scripting/provider/ColliderProvider.h"

namespace Tessaro::Effects {

// One copy of the particle system at the centre of the provider's last collider.
class TriggerParticleEffect : public ParticleEffect {
public:
    Platform::Ref<Provider::ColliderProvider> provider;

    static void describe(Platform::Serialization::TypeBuilder<TriggerParticleEffect>& type);

    void doPlayEffect() override;
};

} // namespace Tessaro::Effects
