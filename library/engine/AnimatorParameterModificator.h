#pragma once

#include "library/engine/AdapterBehaviour.h"
#include "library/engine/AnimatorParameterProvider.h"
#include "library/engine/IModificator.h"
#include "platform/serialization/Describe.h"

namespace Varnel::Engine {

// Reads and writes the parameter its provider names, checking the parameter's kind first.
// Scene events call these operations.
class AnimatorParameterModificator : public AdapterBehaviour<AnimatorParameterProvider>,
                                     public Tessaro::IModificator<const Platform::AnimatorControllerParameter> {
public:
    static void describe(Platform::Serialization::TypeBuilder<AnimatorParameterModificator>& type);

    const Platform::AnimatorControllerParameter* getModificationTarget() override;
    // The target when it has the requested kind; otherwise an invalid-operation error.
    const Platform::AnimatorControllerParameter& getParameter(Platform::AnimatorControllerParameterType requestedType);

    void setBool(bool value);
    bool getBool();
    void toggleBool();
    // true sets the trigger, false resets it.
    void setTrigger(bool value);
    void setInt(int value);
    int getInt();
    void setFloat(float value);
    float getFloat();

private:
    Platform::Animator& animator() { return Adapted().Adapted(); }
};

} // namespace Varnel::Engine
