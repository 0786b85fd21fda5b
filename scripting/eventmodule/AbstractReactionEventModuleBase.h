#pragma once

#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// An event module that remembers the other party of its last event.
class AbstractReactionEventModuleBase : public AbstractEventModule {
public:
    static void describe(Platform::Serialization::TypeBuilder<AbstractReactionEventModuleBase>& type);

    // The other party's object, or nullptr before the first event (or once it is gone).
    virtual Platform::SceneObject* getOtherSceneObject() = 0;
};

template <class T>
class AbstractReactionEventModule : public AbstractReactionEventModuleBase {
public:
    // Defined in the header: each instantiation is registered on its own.
    static void describe(Platform::Serialization::TypeBuilder<AbstractReactionEventModule>& type) {
        type.abstractType();
    }

    virtual T* getOther() = 0;
    Platform::SceneObject* getOtherSceneObject() override {
        T* other = getOther();
        return other ? &other->sceneObject() : nullptr;
    }
};

} // namespace Tessaro::EventModule
