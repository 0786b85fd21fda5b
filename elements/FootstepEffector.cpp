/*
 * Plays the configured effect for a footstep, choosing by whether the effect can be positioned. An
 * effect that cannot be positioned stays silent unless ignoreFootstepPosition is set.
 */
#include "elements/FootstepEffector.h"

#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/IPositionedEffect.h"

namespace Tessaro::Game {

void FootstepEffector::describe(Platform::Serialization::TypeBuilder<FootstepEffector>& type) {
    type.field("footStepEffect", &FootstepEffector::footStepEffect)
        .field("ignoreFootstepPosition", &FootstepEffector::ignoreFootstepPosition)
        .operation("playFootStepEffect", &FootstepEffector::playFootStepEffect);
}

void FootstepEffector::playFootStepEffect(glm::vec3 footPosition) {
    Effects::Effect& effect = *footStepEffect;
    if (auto* positioned = dynamic_cast<Effects::IPositionedEffect*>(&effect)) {
        // Set before play, so that the effect starts at this foot and not where the last step left
        // it.
        positioned->setEffectPosition(footPosition);
        effect.play();
    } else if (ignoreFootstepPosition) {
        effect.play();
    }
}

} // namespace Tessaro::Game
