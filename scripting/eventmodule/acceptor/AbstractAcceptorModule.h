#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractReactionEventModuleBase.h"
#include "scripting/eventmodule/acceptor/IAcceptListener.h"

#include <vector>

namespace Tessaro::EventModule::Acceptor {

class AbstractAcceptorModuleBase : public AbstractEventModule {
public:
    static void describe(Platform::Serialization::TypeBuilder<AbstractAcceptorModuleBase>& type);
};

// Listens to one event module and raises its own event only for the events its test accepts,
// after telling the listener components on the other party's object.
template <class T>
class AbstractAcceptorModule : public AbstractAcceptorModuleBase {
public:
    Platform::Ref<T> eventModule;

    // Defined in the header: each instantiation is registered on its own.
    static void describe(Platform::Serialization::TypeBuilder<AbstractAcceptorModule>& type) {
        type.abstractType().field("eventModule", &AbstractAcceptorModule::eventModule);
    }

    T* getEventModule() const { return eventModule.get(); }
    virtual bool isEventAccepted() = 0;

    std::vector<IAcceptListenerBase*> getGeneralListeners() const { return listenersOn<IAcceptListenerBase>(); }
    std::vector<IAcceptListener<T>*> getSepcificListeners() const { return listenersOn<IAcceptListener<T>>(); }

protected:
    void onCreate() override {
        // Never removed: the subscription ends with the objects (skipped once this one is gone).
        moduleListener_ = eventModule.require().getEvent().addListener(*this, [this] { onModuleEvent(); });
    }

private:
    void onModuleEvent() {
        if (!isEventAccepted()) {
            return;
        }
        T& module = eventModule.require();
        for (IAcceptListenerBase* listener : getGeneralListeners()) {
            listener->onEventAccept(module);
        }
        for (IAcceptListener<T>* listener : getSepcificListeners()) {
            listener->onEventAccept(module);
        }
        raise();
    }

    // Components of the other party's object; none when the module is not a reaction module.
    template <class L>
    std::vector<L*> listenersOn() const {
        auto* reaction = dynamic_cast<AbstractReactionEventModuleBase*>(eventModule.get());
        Platform::SceneObject* other = reaction ? reaction->getOtherSceneObject() : nullptr;
        return other ? other->getComponents<L>() : std::vector<L*>{};
    }

    Platform::Connection moduleListener_;
};

} // namespace Tessaro::EventModule::Acceptor
