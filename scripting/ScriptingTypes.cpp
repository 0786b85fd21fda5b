/*
 * Registers the float, vector and quaternion animations as records, each as a pair: the generic
 * base with its fields, then the concrete type on top of it.
 */
#include "scripting/ScriptingTypes.h"

#include "platform/serialization/Codec.h"
#include "scripting/animation/FloatAnimation.h"
#include "scripting/animation/QuaternionAnimation.h"
#include "scripting/animation/VectorAnimation.h"

namespace Tessaro {

namespace {
// The fields every value animation shares, declared once on its generic base.
template <class Animation, class T>
void registerValueAnimation(Platform::Serialization::TypeRegistry& registry) {
    using Base = Animation::BehaviourBasedValueAnimation;
    // Base is found through the animation class itself, so FloatAnimation leads to the base over
    // float. The routine and executor are left out of the chain, as they only hold the state of a
    // running animation.
    registry.record<Base>()
        .field("onValueChanged", &Base::onValueChanged)
        .field("onAnimationStart", &Base::onAnimationStart)
        .field("onAnimationEnd", &Base::onAnimationEnd)
        .field("from", &Base::from)
        .field("to", &Base::to)
        .field("time", &Base::time)
        .field("normalizedCurve", &Base::normalizedCurve);
    // The concrete type adds no fields of its own and names the base just registered as its
    // parent.
    registry.record<Animation, Base>();
}
} // namespace

void registerScriptingTypes(Platform::Serialization::TypeRegistry& registry) {
    registerValueAnimation<Animation::FloatAnimation, float>(registry);
    registerValueAnimation<Animation::VectorAnimation, glm::vec3>(registry);
    registerValueAnimation<Animation::QuaternionAnimation, glm::quat>(registry);
}

} // namespace Tessaro
