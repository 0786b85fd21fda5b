/*
 * Guards fades by the current state: a request for the state already held returns early, otherwise
 * the flag flips, the event is invoked and the subclass drives the animation. One flag holds both
 * starting and current state, so onStart applies it without changing it.
 */
#include "scripting/presence/Fadeable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void Fadeable::describe(Platform::Serialization::TypeBuilder<Fadeable>& type) {
    type.abstractType()
        .field("onFadeIn", &Fadeable::onFadeIn)
        .field("onFadeOut", &Fadeable::onFadeOut)
        .field("isFadedInOnStart", &Fadeable::isFadedInOnStart)
        .field("doFadeOnStart", &Fadeable::doFadeOnStart)
        .operation("fadeIn", &Fadeable::fadeIn)
        .operation("fadeOut", &Fadeable::fadeOut)
        .operation("fadeToggle", &Fadeable::fadeToggle);
}

Platform::SceneEvent<>& Fadeable::getOnFadeIn() {
    return Platform::createdOnFirstUse(onFadeIn);
}
Platform::SceneEvent<>& Fadeable::getOnFadeOut() {
    return Platform::createdOnFirstUse(onFadeOut);
}

void Fadeable::onStart() {
    // With doFadeOnStart off nothing is driven, yet the flag still counts as the current state: if
    // it is true, a first fadeIn() returns at once.
    if (doFadeOnStart) {
        if (isFadedInOnStart) {
            doFadeIn();
        } else {
            doFadeOut();
        }
    }
}

void Fadeable::fadeIn() {
    if (isFadedInOnStart) {
        return;
    }
    // Flipped before the event, so a listener sees the new state and a nested fadeIn() stops at
    // the guard.
    isFadedInOnStart = true;
    getOnFadeIn().invoke();
    doFadeIn();
}

void Fadeable::fadeOut() {
    if (!isFadedInOnStart) {
        return;
    }
    isFadedInOnStart = false;
    getOnFadeOut().invoke();
    doFadeOut();
}

void Fadeable::fadeToggle() {
    if (isFadedInOnStart) {
        fadeOut();
    } else {
        fadeIn();
    }
}

} // namespace Tessaro
