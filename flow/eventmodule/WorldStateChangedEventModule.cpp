/*
 * Connects the store's level and world progress events to a single handler, which raises if the
 * provider names the reported world or level. The flags choose the events at creation and are not
 * read again; the provider is asked on each event. The connections gather in listeners_.
 */
#include "flow/eventmodule/WorldStateChangedEventModule.h"

#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::EventModule {

namespace S = Platform::Store;

void WorldStateChangedEventModule::describe(Platform::Serialization::TypeBuilder<WorldStateChangedEventModule>& type) {
    type.field("worldProvider", &WorldStateChangedEventModule::worldProvider)
        .field("ended", &WorldStateChangedEventModule::ended)
        .field("started", &WorldStateChangedEventModule::started)
        .field("paused", &WorldStateChangedEventModule::paused)
        .field("completed", &WorldStateChangedEventModule::completed)
        .field("worldIndependent", &WorldStateChangedEventModule::worldIndependent);
}

void WorldStateChangedEventModule::onCreate() {
    S::ProgressStore& store = Platform::Saves::current().progress();
    // Takes a World so that one handler serves both kinds of event: the level events pass a Level,
    // which binds to it as a World.
    auto handler = [this](S::World& world) { onWorldStateChanged(world); };
    const std::pair<bool, Platform::Event<S::Level&>*> levelEvents[] = {
        {ended, &store.levelEnded}, {started, &store.levelStarted}, {paused, &store.levelPaused}};
    // Each chosen event gets its own copy of the handler, so with ended and paused set there are
    // two connections.
    for (const auto& [wanted, event] : levelEvents) {
        if (wanted) {
            listeners_ += addGuardedListener(*event, *this, "levelStateChanged", handler);
        }
    }
    // Stands apart from the loop because the table holds only events that pass a Level.
    if (completed) {
        listeners_ += addGuardedListener(store.worldCompleted, *this, "worldCompleted", handler);
    }
}

void WorldStateChangedEventModule::onWorldStateChanged(const S::World& world) {
    if (worldIndependent || worldProvider.require().names(&world)) {
        raise();
    }
}

} // namespace Tessaro::EventModule
