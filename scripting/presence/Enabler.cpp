#include "scripting/presence/Enabler.h"

namespace Tessaro {

Platform::SceneEvent<>& Enabler::getOnEnabledChange() {
    return Platform::createdOnFirstUse(onEnabledChange);
}

void Enabler::onCreate() {
    // Runs after the listeners the scene wired.
    changeListener_ = getOnEnabledChange().addListener(*this, [this] { doOnEnabledChange(); });
}

void Enabler::setEnabled(bool value) {
    enabled = value;
    getOnEnabledChange().invoke();
}

} // namespace Tessaro
