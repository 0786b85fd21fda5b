#include "scripting/effects/TriggerParticleEffect.h"

#include "platform/physics/Collider.h"

namespace Tessaro::Effects {

void TriggerParticleEffect::doPlayEffect() {
    if (Platform::Collider* collider = provider->getCollider()) {
        playCopyAt(collider->bounds().center);
    }
}

} // namespace Tessaro::Effects
