/*
 * Drives each fade with a pair of animator triggers: the opposite one is reset, then the wanted
 * one is set. onCreate must have fetched the animator before either fade is driven.
 */
#include "scripting/presence/TriggerFadeable.h"

#include "library/engine/ComponentExtension.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void TriggerFadeable::describe(Platform::Serialization::TypeBuilder<TriggerFadeable>& type) {
    type.field("fadedInTriggerName", &TriggerFadeable::fadedInTriggerName)
        .field("fadedOutTriggerName", &TriggerFadeable::fadedOutTriggerName);
}

void TriggerFadeable::onCreate() {
    Varnel::Engine::ComponentExtension::validateComponentRequired<Platform::Animator>(*this, false);
    animator = Platform::Ref<Platform::Animator>(sceneObject().getComponent<Platform::Animator>());
}

void TriggerFadeable::doFadeIn() {
    // Clears a fade-out request that may still be pending, so the two triggers are not left set
    // together.
    animator->resetTrigger(fadedOutTriggerName);
    animator->setTrigger(fadedInTriggerName);
}

void TriggerFadeable::doFadeOut() {
    animator->resetTrigger(fadedInTriggerName);
    animator->setTrigger(fadedOutTriggerName);
}

} // namespace Tessaro
