#include "elements/FootstepEffector.h"

#include "scripting/effects/IPositionedEffect.h"

namespace Tessaro::Game {

void FootstepEffector::playFootStepEffect(glm::vec3 footPosition) {
    Effects::Effect& effect = *footStepEffect;
    if (auto* positioned = dynamic_cast<Effects::IPositionedEffect*>(&effect)) {
        positioned->setEffectPosition(footPosition);
        effect.play();
    } else if (ignoreFootstepPosition) {
        effect.play();
    }
}

} // namespace Tessaro::Game
