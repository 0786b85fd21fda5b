/*
 * Plays the root system or a copy at a position that is used up by one play. setEffectPosition
 * stores the point and sets a flag; doPlayEffect reads both and clears the flag, so the next play
 * falls back to the root's own place.
 */
#include "scripting/effects/ParticleEffect.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void ParticleEffect::describe(Platform::Serialization::TypeBuilder<ParticleEffect>& type) {
    type.field("root", &ParticleEffect::root).field("instantiate", &ParticleEffect::instantiate);
}

void ParticleEffect::setEffectPosition(const glm::vec3& position) {
    effectPosition = position;
    // A separate flag, because the origin is a valid position too.
    effectPositionSet = true;
}

Platform::ParticleSystem& ParticleEffect::playCopyAt(const glm::vec3& position) {
    Platform::ParticleSystem& copy = root->instantiateCopy(position, root->transform().rotation());
    copy.play();
    return copy;
}

void ParticleEffect::doPlayEffect() {
    const glm::vec3 position = effectPositionSet ? effectPosition : root->transform().position();
    if (instantiate) {
        playCopyAt(position);
    } else {
        // The root stays where it is put, so later plays without a given position happen there as
        // well.
        root->transform().setPosition(position);
        root->play();
    }
    effectPositionSet = false;
}

} // namespace Tessaro::Effects
