#include "scripting/presence/Fadeable.h"

namespace Tessaro {

namespace {
Platform::SceneEvent<>& created(std::unique_ptr<Platform::SceneEvent<>>& event) {
    if (!event) {
        event = std::make_unique<Platform::SceneEvent<>>();
    }
    return *event;
}
} // namespace

Platform::SceneEvent<>& Fadeable::getOnFadeIn() {
    return created(onFadeIn);
}
Platform::SceneEvent<>& Fadeable::getOnFadeOut() {
    return created(onFadeOut);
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
