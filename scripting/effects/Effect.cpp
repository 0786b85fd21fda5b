#include "scripting/effects/Effect.h"

#include "library/engine/BehaviourExtension.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effects {

void Effect::describe(Platform::Serialization::TypeBuilder<Effect>& type) {
    type.abstractType().field("lockUntilFinished", &Effect::lockUntilFinished).operation("play", &Effect::play);
}

void Effect::play() {
    if (locked) {
        return;
    }
    if (lockUntilFinished) {
        locked = true;
        // The unlock runs on this component: deactivating it before then leaves the effect locked.
        Varnel::Engine::BehaviourExtension::executeAfter(
            *this, [this] { locked = false; }, getDuration());
    }
    doPlayEffect();
}

} // namespace Tessaro::Effects
