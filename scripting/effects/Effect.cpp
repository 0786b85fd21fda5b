#include "scripting/effects/Effect.h"

#include "library/engine/BehaviourExtension.h"

namespace Tessaro::Effects {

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
