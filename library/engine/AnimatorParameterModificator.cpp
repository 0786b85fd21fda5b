/*
 * Reads and writes animator parameters by kind. Each getter and setter first passes through
 * getParameter, which asks the provider for the parameter afresh and checks its kind, and then
 * hands the parameter's name to the animator that the same provider adapts. Nothing is cached
 * between calls, so a changed parameter name on the provider counts from the next call.
 */
#include "library/engine/AnimatorParameterModificator.h"

#include "library/engine/AnimatorControllerParameterTypeExtension.h"
#include "platform/serialization/TypeRegistry.h"

namespace Varnel::Engine {

// The getters are not registered here; only the operations that change a parameter are.
void AnimatorParameterModificator::describe(Platform::Serialization::TypeBuilder<AnimatorParameterModificator>& type) {
    type.operation("setBool", &AnimatorParameterModificator::setBool)
        .operation("toggleBool", &AnimatorParameterModificator::toggleBool)
        .operation("setTrigger", &AnimatorParameterModificator::setTrigger)
        .operation("setInt", &AnimatorParameterModificator::setInt)
        .operation("setFloat", &AnimatorParameterModificator::setFloat);
}

using Type = Platform::AnimatorControllerParameterType;

const Platform::AnimatorControllerParameter* AnimatorParameterModificator::getModificationTarget() {
    return Adapted().getProvided();
}

// Fails in three ways: the provider throws on an empty name, a name without a parameter gives null
// and throws here, and so does a parameter of another kind.
const Platform::AnimatorControllerParameter& AnimatorParameterModificator::getParameter(Type requestedType) {
    const Platform::AnimatorControllerParameter* target = getModificationTarget();
    if (!target) {
        // Acting on a parameter the state machine lacks would act on nothing; say which one.
        Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            *this, fmt::format("animator parameter {0} can't be found.", Adapted().parameterName));
    }
    // No conversion between kinds: setInt on a Float parameter stops here, before the animator is
    // touched.
    if (target->type != requestedType) {
        Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            *this, fmt::format("animator parameter requested type is {0}, but was {1}",
                               AnimatorControllerParameterTypeExtension::getName(requestedType),
                               AnimatorControllerParameterTypeExtension::getName(target->type)));
    }
    return *target;
}

void AnimatorParameterModificator::setBool(bool value) {
    animator().setBool(getParameter(Type::Bool).name, value);
}

bool AnimatorParameterModificator::getBool() {
    return animator().getBool(getParameter(Type::Bool).name);
}

void AnimatorParameterModificator::toggleBool() {
    // The parameter is looked up and checked twice, once for the read and once for the write. A
    // wrong kind already throws in the read, so nothing is written.
    setBool(!getBool());
}

void AnimatorParameterModificator::setTrigger(bool value) {
    // The check comes before the branch, so resetting a parameter that is not a trigger is an
    // error as well.
    const std::string& name = getParameter(Type::Trigger).name;
    if (value) {
        animator().setTrigger(name);
    } else {
        animator().resetTrigger(name);
    }
}

void AnimatorParameterModificator::setInt(int value) {
    animator().setInteger(getParameter(Type::Int).name, value);
}

int AnimatorParameterModificator::getInt() {
    return animator().getInteger(getParameter(Type::Int).name);
}

void AnimatorParameterModificator::setFloat(float value) {
    animator().setFloat(getParameter(Type::Float).name, value);
}

float AnimatorParameterModificator::getFloat() {
    return animator().getFloat(getParameter(Type::Float).name);
}

} // namespace Varnel::Engine
