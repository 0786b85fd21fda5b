/*
 * Passes pause and quit notices to event listeners first, then to the active and enabled
 * components.
 */
#include "platform/Application.h"

#include "platform/Engine.h"

namespace Platform {

void QualitySettings::setAntiAliasing(int samples) {
    // 6 becomes 4; 1 and negative counts become 0.
    antiAliasing_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void Application::notifyPaused(bool isPaused) {
    paused.raise(isPaused);
    for (Component* component : engine_.findObjectsOfType<Component>()) {
        if (component->isActiveAndEnabled()) {
            engine_.guarded(component, "onApplicationPaused", [&] { component->onApplicationPaused(isPaused); });
        }
    }
}

void Application::notifyQuit() {
    if (quitNotified_) {
        return;
    }
    // Set before anything is raised, so a handler that calls notifyQuit() again gets no second
    // round.
    quitNotified_ = true;
    quitting.raise();
    for (Component* component : engine_.findObjectsOfType<Component>()) {
        if (component->isActiveAndEnabled()) {
            engine_.guarded(component, "onApplicationQuit", [&] { component->onApplicationQuit(); });
        }
    }
}

} // namespace Platform
