#include "scripting/presence/Fadeable.h"

namespace Tessaro {

Platform::SceneEvent<>& Fadeable::getOnFadeIn() {
    return Platform::createdOnFirstUse(onFadeIn);
}
Platform::SceneEvent<>& Fadeable::getOnFadeOut() {
    return Platform::createdOnFirstUse(onFadeOut);
}

void Fadeable::onStart() {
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
