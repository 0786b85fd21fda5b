#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::EventModule {

// A component that raises one scene event when something happens to its object. Scenes wire
// listeners to it; code adds them through getEvent.
class AbstractEventModule : public BehaviourBase {
public:
    // May be left out by a scene; created empty on first access and kept.
    std::unique_ptr<Platform::SceneEvent<>> onEvent;

    static void describe(Platform::Serialization::TypeBuilder<AbstractEventModule>& type);

    Platform::SceneEvent<>& getEvent() { return Platform::createdOnFirstUse(onEvent); }

protected:
    // Synchronous: every listener has run when this returns.
    void raise() { getEvent().invoke(); }
};

} // namespace Tessaro::EventModule
