#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Event.h"

#include <utility>

namespace Tessaro::EventModule {

// Adds a module's handler to a game or store event so that an error of the module (a provider left
// unset in the scene) ends only its own handling and is reported like any failed engine callback:
// the controller or store raising the event, and the other listeners, go on. The handler goes with
// the module.
template <class... Args, class Handler>
Platform::Connection addGuardedListener(Platform::Event<Args...>& event, Platform::Component& module,
                                        const char* eventName, Handler handler) {
    return event.add(module, [&module, eventName, handler = std::move(handler)](Args... args) {
        Platform::engine().guarded(&module, eventName, [&] { handler(args...); });
    });
}

} // namespace Tessaro::EventModule
