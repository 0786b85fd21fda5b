/*
 * Turns a presence switch into an event: setEnabled stores the value and invokes onEnabledChange,
 * and the listener added in onCreate calls the subclass's doOnEnabledChange. Before onCreate, a
 * call stores and raises without that listener.
 */
#include "scripting/presence/Enabler.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void Enabler::describe(Platform::Serialization::TypeBuilder<Enabler>& type) {
    type.abstractType()
        .field("onEnabledChange", &Enabler::onEnabledChange)
        .field("enabled", &Enabler::enabled)
        .operation("enable", &Enabler::enable)
        .operation("disable", &Enabler::disable)
        .operation("setEnabled", &Enabler::setEnabled);
}

Platform::SceneEvent<>& Enabler::getOnEnabledChange() {
    return Platform::createdOnFirstUse(onEnabledChange);
}

void Enabler::onCreate() {
    // Runs after the listeners the scene wired.
    changeListener_ = getOnEnabledChange().addListener(*this, [this] { doOnEnabledChange(); });
}

void Enabler::setEnabled(bool value) {
    // Stored first, because doOnEnabledChange gets no argument and reads the new state from this
    // field.
    enabled = value;
    getOnEnabledChange().invoke();
}

} // namespace Tessaro
