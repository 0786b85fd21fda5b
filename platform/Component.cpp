/*
 * Takes a component through creation, enabling, disabling and the start of its destruction.
 * Changes of state funnel into refreshActivation(), which compares the wanted state with
 * enabledNotified_ and raises just the hooks the difference calls for. Routines run on the
 * engine's scheduler with the component as their owner.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/TypeName.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Component::describe(Serialization::TypeBuilder<Component>& type) {
    type.abstractType()
        .property("enabled", &Component::enabled, &Component::setEnabled)
        .operation("setEnabled", &Component::setEnabled);
}

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // While the engine is building only the flag changes; components attached during the build are
    // refreshed when the outermost scope closes.
    if (object_ && !isDestroyed() && !engine().building()) {
        refreshActivation();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return engine().scheduler().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    engine().scheduler().stopAllOf(*this);
}

std::string Component::toString() const {
    return (object_ ? object_->name() : std::string("?")) + " (" + TypeName::fullOf(*this) + ")";
}

void Component::refreshActivation() {
    Engine& owner = engine();
    if (isDestroyed() || !object_) {
        return;
    }
    if (!object_->activeInHierarchy()) {
        if (enabledNotified_) {
            // Cleared before the hook, so a refresh from inside onDisabled() doesn't raise it
            // again.
            enabledNotified_ = false;
            owner.guarded(this, "onDisabled", [&] { onDisabled(); });
            joinPasses(owner, false);
        }
        return;
    }
    // Only the object's activity has been checked so far, so onCreate() runs even for a component
    // whose own flag is off.
    if (!created_) {
        created_ = true;
        owner.guarded(this, "onCreate", [&] { onCreate(); });
    }
    // Read after onCreate(), which may have disabled or destroyed the component.
    const bool wanted = isActiveAndEnabled();
    if (wanted && !enabledNotified_) {
        enabledNotified_ = true;
        joinPasses(owner, true);
        owner.guarded(this, "onEnabled", [&] { onEnabled(); });
        // started_ stays set, so enabling the component again doesn't repeat onStart().
        if (!started_) {
            owner.queueStart(*this);
        }
    } else if (!wanted && enabledNotified_) {
        enabledNotified_ = false;
        owner.guarded(this, "onDisabled", [&] { onDisabled(); });
        joinPasses(owner, false);
    }
}

void Component::beginDestroy() {
    // The component counts as inactive from here on; its teardown hooks follow in
    // Engine::finalizeDestruction().
    markDestroyed();
    stopAllRoutines();
}

} // namespace Platform
