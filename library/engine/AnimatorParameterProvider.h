#pragma once

#include "library/engine/AdapterBehaviour.h"
#include "library/engine/IProvider.h"
#include "platform/animation/Animator.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Varnel::Engine {

// Names one parameter of the adapted animator's state machine.
class AnimatorParameterProvider : public AdapterBehaviour<Platform::Animator>,
                                  public Tessaro::IProvider<const Platform::AnimatorControllerParameter> {
public:
    std::string parameterName;

    static void describe(Platform::Serialization::TypeBuilder<AnimatorParameterProvider>& type);

    // The first parameter with that name, or nullptr; an empty name is an argument error.
    const Platform::AnimatorControllerParameter* getProvided() override;
};

} // namespace Varnel::Engine
