#pragma once

#include "elements/IFootstepEffector.h"
#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"

namespace Tessaro::Game {

// Plays an effect at each footstep: a positionable effect at the foot, any other one where it is,
// but only when told to ignore the foot's position.
class FootstepEffector : public BehaviourBase, public IFootstepEffector {
public:
    Platform::Ref<Effects::Effect> footStepEffect;
    bool ignoreFootstepPosition = false;

    static void describe(Platform::Serialization::TypeBuilder<FootstepEffector>& type);

    void playFootStepEffect(glm::vec3 footPosition) override;
};

} // namespace Tessaro::Game
