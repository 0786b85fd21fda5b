/*
 * Finds a parameter of the adapted animator by searching its list for the name on each call.
 */
#include "library/engine/AnimatorParameterProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Varnel::Engine {

void AnimatorParameterProvider::describe(Platform::Serialization::TypeBuilder<AnimatorParameterProvider>& type) {
    type.field("parameterName", &AnimatorParameterProvider::parameterName);
}

const Platform::AnimatorControllerParameter* AnimatorParameterProvider::getProvided() {
    // Tested before Adapted(), so an empty name is reported first even when no animator is set.
    if (parameterName.empty()) {
        Tools::CommonTools::throwStringEmptyOrNullException(*this, "parameterName");
    }
    for (const auto& parameter : Adapted().parameters()) {
        if (parameter.name == parameterName) {
            return &parameter;
        }
    }
    // Not an error at this level; AnimatorParameterModificator::getParameter turns the null into
    // an exception.
    return nullptr;
}

} // namespace Varnel::Engine
