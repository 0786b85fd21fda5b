#include "library/engine/AnimatorParameterProvider.h"

namespace Varnel::Engine {

const Platform::AnimatorControllerParameter* AnimatorParameterProvider::getProvided() {
    if (parameterName.empty()) {
        Tools::CommonTools::throwStringEmptyOrNullException(*this, "parameterName");
    }
    for (const auto& parameter : Adapted().parameters()) {
        if (parameter.name == parameterName) {
            return &parameter;
        }
    }
    return nullptr;
}

} // namespace Varnel::Engine
