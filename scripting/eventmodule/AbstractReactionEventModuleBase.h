#pragma once

#include "platform/SceneObject.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// An event module that remembers the other party of its last event.
class AbstractReactionEventModuleBase : public AbstractEventModule {
public:
    // The other party's object, or nullptr before the first event (or once it is gone).
    virtual Platform::SceneObject* getOtherSceneObject() = 0;
};

template <class T>
class AbstractReactionEventModule : public AbstractReactionEventModuleBase {
public:
    virtual T* getOther() = 0;
    Platform::SceneObject* getOtherSceneObject() override {
        T* other = getOther();
        return other ? &other->sceneObject() : nullptr;
    }
};

} // namespace Tessaro::EventModule
