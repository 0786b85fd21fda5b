/*
 * Forwards deferred execution from a behaviour to EngineTools. The callables are taken by value
 * and moved on, so the caller's own objects are not needed once the call returns. The handle comes
 * back unchanged from EngineTools.
 */
#pragma once

#include "library/engine/EngineTools.h"

namespace Varnel::Engine {

// The deferred-execution helpers, reached from a behaviour.
class BehaviourExtension {
public:
    BehaviourExtension() = delete;

    static Platform::RoutineHandle executeAfter(Platform::Component& behaviour, std::function<void()> action,
                                                float delay) {
        return EngineTools::executeAfter(behaviour, std::move(action), delay);
    }
    static Platform::RoutineHandle executeWhen(Platform::Component& behaviour, std::function<void()> action,
                                               std::function<bool()> predicate) {
        return EngineTools::executeWhen(behaviour, std::move(action), std::move(predicate));
    }
};

} // namespace Varnel::Engine
