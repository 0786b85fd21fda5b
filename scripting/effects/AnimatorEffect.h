/*
 * Holds a parameter's type, name and value as scene data and applies them to an animator when the
 * effect is played.
 */
#pragma once

#include "platform/Ref.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"

#include <string>

namespace Tessaro::Effects {

// Sets one parameter of an animation state machine from a text value.
class AnimatorEffect : public Effect {
public:
    Platform::Ref<Platform::Animator> animator;
    Platform::AnimatorControllerParameterType parameterType = Platform::AnimatorControllerParameterType::Float;
    std::string parameterName;
    // Text for every type: "0.5" suits Float, "3" Int, and "true" or "false" Bool and Trigger.
    std::string value;

    static void describe(Platform::Serialization::TypeBuilder<AnimatorEffect>& type);

    void doPlayEffect() override;
    // Setting a parameter is done at once; animation that follows from it is not counted.
    float getDuration() override { return 0.0f; }
};

} // namespace Tessaro::Effects
